#include "engine/render/pattern_texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}
}  // namespace

TexturePtr MakePatternTexture(TexturePattern pattern, int size, int cells, const Color& first,
                              const Color& second) {
  size = std::clamp(size, 2, 1024);
  cells = std::clamp(cells, 1, size);
  auto texture = std::make_shared<Texture>(size, size);
  std::vector<uint8_t>& pixels = texture->MutablePixels();
  const int cell = std::max(1, size / cells);
  const int line = std::max(1, cell / 8);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool useSecond = false;
      switch (pattern) {
        case TexturePattern::Checker: useSecond = ((x / cell) + (y / cell)) % 2 == 1; break;
        case TexturePattern::Stripes: useSecond = (y / cell) % 2 == 1; break;
        case TexturePattern::Grid: useSecond = x % cell < line || y % cell < line; break;
      }
      const Color& c = useSecond ? second : first;
      uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = Channel(c.r);
      p[1] = Channel(c.g);
      p[2] = Channel(c.b);
      p[3] = Channel(c.a);
    }
  }
  return texture;
}

}  // namespace engine
