#include "engine/render/pattern_texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

// A well-mixed 32-bit hash (lowbias32); the same inputs give the same value on every platform.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// 0..1 from integer cell coordinates, wrapped to `period` so the pattern tiles.
float Random(int x, int y, int period, uint32_t seed, uint32_t salt = 0) {
  const auto wrap = [period](int v) { return static_cast<uint32_t>(((v % period) + period) % period); };
  return static_cast<float>(Hash(wrap(x) * 73856093U ^ wrap(y) * 19349663U ^ Hash(seed + salt * 83492791U)) &
                            0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Smooth(float t) { return t * t * (3.f - 2.f * t); }

// Value noise over a `period` x `period` lattice, tiling, for u and v in 0..1.
float Noise(float u, float v, int period, uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  const float a = Random(x0, y0, period, seed), b = Random(x0 + 1, y0, period, seed);
  const float c = Random(x0, y0 + 1, period, seed), d = Random(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// How far (0..1 of a cell) a point inside a cell is from the cell's nearest edge.
float EdgeDistance(float u, float v) { return std::min(std::min(u, 1.f - u), std::min(v, 1.f - v)); }

// Mortar lines around a block, with a light upper edge and a dark lower edge so blocks look
// raised; `tone` varies one block against the next.
Color Block(const PatternSettings& s, float u, float v, float joint, float tone) {
  const float edge = EdgeDistance(u, v);
  if (edge < joint) return s.color2;
  Color c = Shade(s.color, 1.f + (tone - 0.5f) * 2.f * s.variation);
  const float bevel = joint * 2.5f;
  if (v < joint + bevel) c = Shade(c, 1.08f);        // the upper edge catches the light
  if (v > 1.f - joint - bevel) c = Shade(c, 0.9f);   // the lower edge sits in its own shade
  return c;
}

Color PatternAt(const PatternSettings& s, int x, int y) {
  const float size = static_cast<float>(s.size);
  const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
  const int cells = s.cells;
  const int cell = std::max(1, s.size / cells);
  switch (s.pattern) {
    case TexturePattern::Checker:
      return ((x / cell) + (y / cell)) % 2 == 1 ? s.color2 : s.color;
    case TexturePattern::Stripes:
      return (y / cell) % 2 == 1 ? s.color2 : s.color;
    case TexturePattern::Grid: {
      const int line = std::max(1, cell / 8);
      return x % cell < line || y % cell < line ? s.color2 : s.color;
    }
    case TexturePattern::Bricks: {
      // `cells` rows of bricks twice as long as high; every other row shifts by half a brick.
      const float rowF = v * static_cast<float>(cells);
      const int row = static_cast<int>(rowF);
      const int across = std::max(1, cells / 2);
      const float colF = u * static_cast<float>(across) + (row % 2 ? 0.5f : 0.f);
      const int col = static_cast<int>(std::floor(colF));
      const float tone = Random(col, row, cells * 2, s.seed);
      const float grain = Noise(u, v, 16, s.seed + 7) * 0.06f;
      return Shade(Block(s, colF - static_cast<float>(col), rowF - static_cast<float>(row), 0.07f, tone),
                   1.f - grain);
    }
    case TexturePattern::Planks: {
      // Vertical boards with a wavy grain and a seam where one board ends and the next begins.
      const float colF = u * static_cast<float>(cells);
      const int col = static_cast<int>(colF);
      const float inBoard = colF - static_cast<float>(col);
      const float shift = Random(col, 0, cells, s.seed, 1);
      const float along = v + shift;
      const float end = along - std::floor(along);
      if (inBoard < 0.06f || end < 0.02f) return s.color2;
      const float tone = Random(col, 0, cells, s.seed);
      const float grain = std::sin((inBoard * 9.f + Noise(u, v, 8, s.seed + 3) * 4.f) * 6.2831853f);
      Color c = Shade(s.color, 1.f + (tone - 0.5f) * 2.f * s.variation + grain * 0.035f);
      if (inBoard > 0.9f) c = Shade(c, 0.92f);
      return c;
    }
    case TexturePattern::Tiles: {
      const float colF = u * static_cast<float>(cells), rowF = v * static_cast<float>(cells);
      const int col = static_cast<int>(colF), row = static_cast<int>(rowF);
      const float tone = Random(col, row, cells, s.seed);
      return Block(s, colF - static_cast<float>(col), rowF - static_cast<float>(row), 0.045f, tone);
    }
    case TexturePattern::Hedge: {
      // Leaves: several octaves of noise; the low places read as the dark inside of the hedge.
      float n = 0.f, amplitude = 0.5f;
      int period = std::max(2, cells);
      for (int octave = 0; octave < 4; ++octave, period *= 2, amplitude *= 0.5f) {
        n += Noise(u, v, period, s.seed + static_cast<uint32_t>(octave) * 101U) * amplitude;
      }
      const float leaf = std::clamp((n - 0.3f) / 0.5f, 0.f, 1.f);
      const float sparkle = Random(x, y, s.size, s.seed, 2) * 0.06f;
      return Shade(Mix(s.color2, s.color, Smooth(leaf)), 0.97f + sparkle);
    }
    case TexturePattern::Stone: {
      // Cobbles: the nearest of one jittered point per cell (a tiling Voronoi pattern), with
      // joints where two stones are about equally near.
      const float gx = u * static_cast<float>(cells), gy = v * static_cast<float>(cells);
      const int cx = static_cast<int>(gx), cy = static_cast<int>(gy);
      float nearest = 1e9f, second = 1e9f;
      int bestX = 0, bestY = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int px = cx + dx, py = cy + dy;
          const float jx = 0.15f + 0.7f * Random(px, py, cells, s.seed, 3);
          const float jy = 0.15f + 0.7f * Random(px, py, cells, s.seed, 4);
          const float ddx = static_cast<float>(px) + jx - gx, ddy = static_cast<float>(py) + jy - gy;
          const float d = std::sqrt(ddx * ddx + ddy * ddy);
          if (d < nearest) {
            second = nearest;
            nearest = d;
            bestX = px;
            bestY = py;
          } else if (d < second) {
            second = d;
          }
        }
      }
      const float joint = second - nearest;
      if (joint < 0.08f) return s.color2;
      const float tone = Random(bestX, bestY, cells, s.seed);
      const float rounded = std::clamp(joint * 2.5f, 0.f, 1.f);
      return Shade(s.color, (1.f + (tone - 0.5f) * 2.f * s.variation) * (0.9f + 0.1f * rounded));
    }
  }
  return s.color;
}

}  // namespace

TexturePtr MakePatternTexture(const PatternSettings& settings) {
  PatternSettings s = settings;
  s.size = std::clamp(s.size, 2, 1024);
  s.cells = std::clamp(s.cells, 1, s.size);
  s.variation = std::clamp(s.variation, 0.f, 1.f);
  auto texture = std::make_shared<Texture>(s.size, s.size);
  texture->mipmapped = true;
  std::vector<uint8_t>& pixels = texture->MutablePixels();
  for (int y = 0; y < s.size; ++y) {
    for (int x = 0; x < s.size; ++x) {
      const Color c = PatternAt(s, x, y);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * s.size + x) * 4];
      p[0] = Channel(c.r);
      p[1] = Channel(c.g);
      p[2] = Channel(c.b);
      p[3] = Channel(c.a);
    }
  }
  return texture;
}

TexturePtr MakePatternTexture(TexturePattern pattern, int size, int cells, const Color& first,
                              const Color& second) {
  PatternSettings s;
  s.pattern = pattern;
  s.size = size;
  s.cells = cells;
  s.color = first;
  s.color2 = second;
  return MakePatternTexture(s);
}

}  // namespace engine
