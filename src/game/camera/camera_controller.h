#pragma once
// A simple follow camera, the alternative to the gameplay camera: after every other update it
// eases towards its target plus the offset it had from the target when it was created.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Transform;
}

namespace game {

class CameraController : public engine::Component {
 public:
  inline static engine::Ref<CameraController> Instance;

  // Editor values: the share of the remaining way covered per second, and what to follow.
  float TransitionSpeed = 0.f;
  engine::Ref<engine::Transform> TargetFollow;
  engine::Vector3 Offset{0.f};
  engine::Vector3 originOffset{0.f};

  // The offset back to the one taken at creation.
  void ResetOffset() { Offset = originOffset; }

  void Awake() override;
  void LateUpdate() override;

  static void ResetStatics();
};

}  // namespace game
