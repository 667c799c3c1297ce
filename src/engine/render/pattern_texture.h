#pragma once
// Small generated textures for surfaces that need a visible pattern (a scrolling slide, a
// checkered floor, a theme's bricks or hedges): nothing in the game ships as image files. Every
// pattern tiles seamlessly and depends only on its settings: the same seed gives the same pixels.
#include <cstdint>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

enum class TexturePattern { Checker, Stripes, Grid, Bricks, Planks, Tiles, Hedge, Stone };

struct PatternSettings {
  TexturePattern pattern = TexturePattern::Checker;
  int size = 64;   // pixels square
  int cells = 8;   // repeats across (bricks: rows; planks: boards; stone: stones per side)
  Color color{1, 1, 1, 1};            // the surface
  Color color2{0.8f, 0.8f, 0.8f, 1};  // lines, joints, mortar, the dark between leaves
  uint32_t seed = 1;                  // the variation between bricks, boards, stones, leaves
  float variation = 0.08f;            // how much one brick's or board's tone differs (0..1)
};

// Clamped to sane ranges; mipmapped so patterns stay calm in the distance.
TexturePtr MakePatternTexture(const PatternSettings& settings);
TexturePtr MakePatternTexture(TexturePattern pattern, int size, int cells, const Color& first,
                              const Color& second);

}  // namespace engine
