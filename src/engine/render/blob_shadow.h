#pragma once
// A soft dark disc on the ground under a character: cheap, and enough to show where it stands.
// It lies flat at the object's position (the character's feet) raised by `heightOffset`.
#include "engine/core/component.h"

namespace engine {

class BlobShadow : public Component {
 public:
  float radius = 0.6f;
  float opacity = 0.4f;
  float heightOffset = 0.02f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
