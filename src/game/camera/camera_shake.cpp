#include "game/camera/camera_shake.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(CameraShake) {}

engine::Routine CameraShake::Shake(float duration, float magnitude) {
  // A second shake remembering the first one's random offset would leave the camera there.
  if (runningShakes_++ == 0) restLocalPosition_ = transform().localPosition();
  const float restZ = restLocalPosition_.z;
  float elapsed = 0.f;
  while (elapsed < duration) {
    transform().SetLocalPosition(engine::Vector3(engine::Random::Range(-1.f, 1.f) * magnitude,
                                                 engine::Random::Range(-1.f, 1.f) * magnitude, restZ));
    co_await engine::WaitForNextFrame();
    elapsed += engine::Time::deltaTime();
  }
  if (--runningShakes_ == 0) transform().SetLocalPosition(restLocalPosition_);
}

void CameraShake::OnDisable() {
  // Switching the object off stops its routines where they stand: the camera goes back to rest.
  if (runningShakes_ == 0) return;
  runningShakes_ = 0;
  transform().SetLocalPosition(restLocalPosition_);
}

}  // namespace game
