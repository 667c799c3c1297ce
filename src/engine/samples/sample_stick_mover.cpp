/*
 * Walks an object across the x/z plane by its joystick's direction, scaled by speed and frame
 * time. Awake records the starting local position, and Update clamps against it.
 */
#include "engine/samples/sample_stick_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/euler.h"
#include "engine/ui/joystick.h"

namespace engine::samples {

ENGINE_COMPONENT(SampleStickMover) {
  t.field("joystick", &SampleStickMover::joystick)
      .field("speed", &SampleStickMover::speed)
      .field("range", &SampleStickMover::range);
}

void SampleStickMover::Awake() { start_ = transform().localPosition(); }

void SampleStickMover::Update() {
  const Joystick* stick = joystick.get();
  if (!stick) return;
  const Vector2 direction = stick->Direction();
  if (direction == Vector2(0.f)) return;  // a released stick leaves it facing its last way
  Vector3 position =
      transform().localPosition() + Vector3(direction.x, 0.f, direction.y) * speed * Time::deltaTime();
  // Each axis is clamped alone, so at an edge the object can still slide along it.
  position.x = std::clamp(position.x, start_.x - range, start_.x + range);
  position.z = std::clamp(position.z, start_.z - range, start_.z + range);
  transform().SetLocalPosition(position);
  // atan2 gets x first, so the yaw is measured from +z: stick (0, 1) gives 0 degrees and stick (1,
  // 0) gives 90.
  transform().SetLocalRotation(math::Euler(0.f, glm::degrees(std::atan2(direction.x, direction.y)), 0.f));
}

}  // namespace engine::samples
