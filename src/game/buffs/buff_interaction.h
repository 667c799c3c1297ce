#pragma once
// An older pick-up that picks its effect by its own object name: "Acceleration" speeds the
// player up, "JumpHigher" gives higher jumps; "Invisibility", "TransparentWall" and "PowerUp"
// give nothing. It is destroyed when touched. The timers are class-wide and every live combined
// pick-up counts them down each frame, so they run faster with more of them and stop once none
// is left.
#include "engine/core/component.h"

namespace game {

class BuffInteraction : public engine::Component {
 public:
  float rotateSpeed = 3.5f;  // degrees per frame
  float durationSpeedUp = 5.f;
  float durationInvisible = 8.f;
  float durationJumpHigher = 5.f;
  float durationSeeThroughWall = 8.f;
  float durationPowerUp = 6.f;

  inline static bool isPlayerSpeedUp = false;
  inline static bool isPlayerInvisible = false;
  inline static bool canPlayerJumpHigher = false;
  inline static bool canPlayerSeeThroughWall = false;
  inline static bool isPlayerPowerUp = false;
  inline static float timerSpeedUp = 0.f;
  inline static float timerInvisible = 0.f;
  inline static float timerJumpHigher = 0.f;
  inline static float timerSeeThroughWall = 0.f;
  inline static float timerPowerUp = 0.f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;

  static void ResetStatics();
};

}  // namespace game
