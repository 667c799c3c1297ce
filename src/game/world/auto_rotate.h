#pragma once
// Turns its object about one of its own axes at `Speed` degrees per second, by setting that local
// Euler angle to a running total and keeping the other two.
#include "engine/core/component.h"
#include "game/core/enums.h"

namespace game {

class AutoRotate : public engine::Component {
 public:
  float Speed = 0.f;  // degrees per second
  RotateAxis Axis = RotateAxis::Z;
  float newValue = 0.f;

  void Update() override;
};

}  // namespace game
