#include "engine/ui/sprites.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSize = 128;

// White, with the shape's coverage as alpha (smooth over one pixel at the edges).
TexturePtr MakeShape(std::string_view name, float innerRadius) {
  auto texture = std::make_shared<Texture>(kSize, kSize);
  texture->name = std::string(name);
  std::vector<uint8_t>& pixels = texture->MutablePixels();
  const float centre = kSize * 0.5f;
  const float outer = centre - 1.f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
      float coverage = std::clamp(outer - d + 0.5f, 0.f, 1.f);
      if (innerRadius > 0.f) coverage = std::min(coverage, std::clamp(d - innerRadius + 0.5f, 0.f, 1.f));
      uint8_t* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(coverage * 255.f));
    }
  }
  return texture;
}

// White, clear in the middle and growing opaque towards the edges and corners: a screen's
// vignette when stretched over it.
TexturePtr MakeVignette(std::string_view name) {
  auto texture = std::make_shared<Texture>(kSize, kSize);
  texture->name = std::string(name);
  std::vector<uint8_t>& pixels = texture->MutablePixels();
  const float centre = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;  // 1 at the edge middles
      const float t = std::clamp((d - 0.55f) / (1.35f - 0.55f), 0.f, 1.f);
      const float coverage = t * t * (3.f - 2.f * t);
      uint8_t* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(coverage * 255.f));
    }
  }
  return texture;
}

}  // namespace

TexturePtr MakeBuiltInSprite(std::string_view name) {
  if (name == "Circle") return MakeShape(name, 0.f);
  if (name == "Ring") return MakeShape(name, kSize * 0.5f - 1.f - kSize * 0.1f);
  if (name == "Vignette") return MakeVignette(name);
  return nullptr;
}

std::string BuiltInSpriteNames() { return "Circle, Ring, Vignette"; }

}  // namespace engine
