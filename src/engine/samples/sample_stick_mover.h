#pragma once
// Walks its object over the ground the way an on-screen joystick points (the W/A/S/D and arrow
// keys and a gamepad's left stick steer the joystick too), turned to face where it goes and
// kept within a square around where it started. Stick up is forward (+z), right is +x.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Joystick;
}

namespace engine::samples {

class SampleStickMover : public Component {
 public:
  Ref<Joystick> joystick;
  float speed = 4.f;  // units a second at full tilt
  float range = 6.f;  // how far from its start it may go along x and along z

  void Awake() override;
  void Update() override;

 private:
  Vector3 start_{0.f};
};

}  // namespace engine::samples
