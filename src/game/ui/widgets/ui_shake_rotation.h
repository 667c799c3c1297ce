#pragma once
// Shakes an element by a punch of its rotation every few seconds while it is shown, to draw the
// eye to it.
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class UIShakeRotation : public engine::Component {
 public:
  float timer = 0.f;
  float delayDuration = 2.f;  // seconds of rest between shakes
  bool readyToShake = false;
  engine::Vector3 to{0.f, 0.f, 15.f};  // punch angles, degrees
  float duration = 0.5f;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
