#pragma once
// The speed-up and higher-jump pick-ups. Walking in gives the player the effect and a timer
// display; the item hides while the pick-up counts the effect down, and at the end the pick-up
// switches itself off until its container is enabled again. While the player already has the
// effect, the pick-up ignores the player; every such pick-up of the level counts down while the
// effect runs, whichever one granted it, and the first to run out ends it.
#include "engine/core/component.h"
#include "game/buffs/buff_manager.h"

namespace game {

// The player's effect one of these pick-ups grants.
struct TimedPlayerEffect {
  bool* active;  // the player's class-wide flag
  void (*start)();
  void (*end)();
  BuffManager::BuffType display;
};

// The steps both pick-ups share, on the pick-up's own fields.
class TimedEffectPickup {
 public:
  static void Enable(engine::Component& pickup, float& timer, float duration);
  static void Touch(engine::Component& pickup, const TimedPlayerEffect& effect, float duration);
  static void Step(engine::Component& pickup, const TimedPlayerEffect& effect, float& timer,
                   float duration, float rotateSpeed);
  static void Disable(const TimedPlayerEffect& effect, float& timer, float duration);
};

class BuffSpeedUp : public engine::Component {
 public:
  float rotateSpeed = 3.5f;  // degrees per second
  float durationSpeedUp = 5.f;
  float timerSpeedUp = 0.f;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  void OnDisable() override;
};

class BuffJumpHigher : public engine::Component {
 public:
  float rotateSpeed = 3.5f;  // degrees per second
  float durationJumpHigher = 5.f;
  float timerJumpHigher = 0.f;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace game
