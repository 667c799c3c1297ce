/*
 * Turns the object every frame by its speed times the frame's duration, so the rate doesn't depend
 * on the frame rate.
 */
#include "game/world/spin_about_vertical.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(CoinRotate) { t.field("rotateSpeed", &CoinRotate::rotateSpeed); }
ENGINE_COMPONENT(KeyRotate) { t.field("rotateSpeed", &KeyRotate::rotateSpeed); }

void SpinAboutVertical::Update() {
  // At 200 degrees per second, a 1/60 s frame turns about 3.3 degrees.
  transform().Rotate(engine::Vector3(0.f, 1.f, 0.f), rotateSpeed * engine::Time::deltaTime(), engine::Space::World);
}

}  // namespace game
