/*
 * Adds to a running angle each frame and writes it to one local Euler axis.
 */
#include "game/world/auto_rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(AutoRotate) {
  t.field("Speed", &AutoRotate::Speed).field("Axis", &AutoRotate::Axis).field("newValue", &AutoRotate::newValue);
}

void AutoRotate::Update() {
  // The total is never wrapped: from 0, five seconds at Speed 90 make 450.
  newValue += Speed * engine::Time::deltaTime();
  engine::Vector3 angles = transform().localEulerAngles();
  angles[static_cast<int>(Axis)] = newValue;
  transform().SetLocalEulerAngles(angles);
}

}  // namespace game
