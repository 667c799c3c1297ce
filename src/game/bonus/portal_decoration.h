#pragma once
// The escape portal's motion, in steps rather than smoothly: its body's texture jumps along
// and its rings turn a quarter at a time. Each restarts its wait when enabled.
#include "engine/core/component.h"

namespace game {

// Advances the second coordinate of its renderer's "_MainTex" offset by `scrollSpeed`, then
// waits `rotationDelay` seconds before the next step.
class PortalBodyEffect : public engine::Component {
 public:
  float scrollSpeed = 0.25f;
  float rotationDelay = 0.25f;

  void OnEnable() override { waitLeft = 0.f; }
  void Update() override;

 private:
  float waitLeft = 0.f;
};

// Turns its object 90 degrees about its local vertical axis, then waits `rotationDelay` seconds.
class PortalPartRotation : public engine::Component {
 public:
  static constexpr float kStepDegrees = 90.f;
  float rotationDelay = 1.f;

  void OnEnable() override { waitLeft = 0.f; }
  void Update() override;

 private:
  float waitLeft = 0.f;
};

}  // namespace game
