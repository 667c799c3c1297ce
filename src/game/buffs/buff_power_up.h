#pragma once
// The power-up pick-up. A hiding player grows and leaves the round's free targets, so seekers
// stop hunting it, and may punch seekers out; a seeking player gets a speed-up instead. The
// effect lasts `durationPowerUp` seconds or until the player knocks a seeker out, and the
// pick-up is destroyed at its end, which comes early when the level goes.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BuffPowerUp : public engine::Component {
 public:
  float rotateSpeed = 3.5f;  // degrees per frame
  bool isPlayerPowerUp = false;
  float durationPowerUp = 8.f;
  float timerPowerUp = 0.f;
  float growthScale = 1.5f;
  engine::Vector3 growthVector{1.f};
  engine::Vector3 shrinkVector{1.f};
  engine::Ref<engine::GameObject> player;  // who took it

  // The player knocked a seeker out since the running pick-up power-up began.
  inline static bool hasPlayerCaughtHead = false;
  static void NotifyPlayerHasCaughtHead() { hasPlayerCaughtHead = true; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  void OnDisable() override;

  static void ResetStatics();

 private:
  void End();
};

}  // namespace game
