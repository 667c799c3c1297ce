#include <gtest/gtest.h>

#include "engine/render/pattern_texture.h"

namespace engine {
namespace {

PatternSettings Settings(TexturePattern pattern, uint32_t seed) {
  PatternSettings s;
  s.pattern = pattern;
  s.size = 64;
  s.cells = 4;
  s.color = {0.7f, 0.4f, 0.3f, 1};
  s.color2 = {0.9f, 0.85f, 0.75f, 1};
  s.seed = seed;
  return s;
}

// How many pixels of column `a` differ from column `b` by more than `tolerance` in red.
int DifferingRows(const Texture& t, int a, int b, int tolerance) {
  int count = 0;
  for (int y = 0; y < t.height(); ++y) {
    const int pa = t.pixels()[(static_cast<size_t>(y) * t.width() + a) * 4];
    const int pb = t.pixels()[(static_cast<size_t>(y) * t.width() + b) * 4];
    count += std::abs(pa - pb) > tolerance;
  }
  return count;
}

// The themes' surfaces are made at start-up from their settings alone: the same seed must give
// the same picture on every run and platform, another seed another picture.
TEST(PatternTexture, SameSeedSamePixelsOtherSeedOtherPixels) {
  const struct {
    const char* name;
    TexturePattern pattern;
  } patterns[] = {{"bricks", TexturePattern::Bricks}, {"planks", TexturePattern::Planks},
                  {"tiles", TexturePattern::Tiles},   {"hedge", TexturePattern::Hedge},
                  {"stone", TexturePattern::Stone}};
  for (const auto& p : patterns) {
    SCOPED_TRACE(p.name);
    const TexturePtr first = MakePatternTexture(Settings(p.pattern, 7));
    const TexturePtr again = MakePatternTexture(Settings(p.pattern, 7));
    const TexturePtr other = MakePatternTexture(Settings(p.pattern, 8));
    ASSERT_EQ(first->pixels().size(), 64u * 64u * 4u);
    EXPECT_EQ(first->pixels(), again->pixels());
    EXPECT_NE(first->pixels(), other->pixels());
    EXPECT_TRUE(first->mipmapped);
  }
}

// Walls and floors repeat their texture every few units: the last column must run on into the
// first, not jump (a seam every tile would draw a grid over the level).
TEST(PatternTexture, NoisyPatternsTileWithoutASeam) {
  for (TexturePattern pattern : {TexturePattern::Hedge, TexturePattern::Stone}) {
    const TexturePtr t = MakePatternTexture(Settings(pattern, 3));
    const int seam = DifferingRows(*t, 63, 0, 60);
    const int inside = DifferingRows(*t, 31, 32, 60);
    EXPECT_LE(seam, inside + 6) << "pattern " << static_cast<int>(pattern);
  }
}

TEST(PatternTexture, OutOfRangeSettingsAreClamped) {
  PatternSettings s = Settings(TexturePattern::Bricks, 1);
  s.size = 100000;
  s.cells = 0;
  s.variation = 5.f;
  const TexturePtr t = MakePatternTexture(s);
  EXPECT_EQ(t->width(), 1024);
  EXPECT_EQ(t->pixels().size(), 1024u * 1024u * 4u);
}

}  // namespace
}  // namespace engine
