#pragma once
// The invisibility pick-up: the player turns invisible for `durationInvisible` seconds, counted
// by this pick-up, and the pick-up switches itself off at the end. It makes no timer display.
// Its item and renderer stay hidden afterwards, so a pick-up brought back by BuffInit is an
// unseen trigger that still works.
#include "engine/core/component.h"

namespace game {

class BuffInvisible : public engine::Component {
 public:
  float rotateSpeed = 3.5f;  // degrees per second
  bool isPlayerInvisible = false;
  float durationInvisible = 8.f;
  float timerInvisible = 0.f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  void OnDisable() override;

 private:
  void End();
};

}  // namespace game
