#pragma once
// Switches a material between the standard shader's four render modes. Materials are shared:
// every renderer drawing with the material changes at once, so fading the maze's wall material
// makes every wall of that theme see-through together.
#include "engine/render/material.h"

namespace game {

class StandardShaderUtils {
 public:
  enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

  // Sets "_SrcBlend", "_DstBlend", "_ZWrite", the alpha keywords and the render queue of `mode`.
  static void ChangeRenderMode(engine::Material& material, BlendMode blendMode);
  // Nothing for a missing material.
  static void ChangeRenderMode(const engine::MaterialPtr& material, BlendMode blendMode);
};

}  // namespace game
