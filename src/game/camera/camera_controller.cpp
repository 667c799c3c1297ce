/*
 * Keeps the camera at a fixed offset from its target, easing towards that place each frame. Awake
 * measures the offset from the scene's starting positions, replacing any configured value when a
 * target is set.
 */
#include "game/camera/camera_controller.h"

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector_math.h"

namespace game {

ENGINE_COMPONENT(CameraController) {
  t.field("TransitionSpeed", &CameraController::TransitionSpeed)
      .field("TargetFollow", &CameraController::TargetFollow)
      .field("Offset", &CameraController::Offset)
      .field("originOffset", &CameraController::originOffset);
}
ENGINE_STATICS(CameraController);

void CameraController::ResetStatics() { Instance = nullptr; }

void CameraController::Awake() {
  Instance = this;
  // Without a target there is nothing to keep an offset from; the camera then stays put.
  if (const engine::Transform* target = TargetFollow.get()) Offset = transform().position() - target->position();
  originOffset = Offset;
}

void CameraController::LateUpdate() {
  const engine::Transform* target = TargetFollow.get();
  if (!target) return;
  // Each frame covers a share of the remaining distance: at 0.02 seconds and a TransitionSpeed of
  // 5, that is a tenth, so the camera slows as it closes in.
  transform().SetPosition(engine::math::Lerp(transform().position(), target->position() + Offset,
                                             engine::Time::deltaTime() * TransitionSpeed));
}

}  // namespace game
