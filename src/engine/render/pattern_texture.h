#pragma once
// Small generated textures for surfaces that need a visible pattern (a scrolling slide, a
// checkered floor): nothing in the game ships as image files.
#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

enum class TexturePattern { Checker, Stripes, Grid };

// `size` pixels square, `cells` repeats across; clamped to sane ranges.
TexturePtr MakePatternTexture(TexturePattern pattern, int size, int cells, const Color& first,
                              const Color& second);

}  // namespace engine
