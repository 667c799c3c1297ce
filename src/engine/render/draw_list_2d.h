#pragma once
// What the UI canvas hands the renderer each frame: textured, coloured quads in screen pixels
// (origin top-left, y down), in draw order, each optionally clipped to a rectangle.
#include <vector>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

struct Quad2D {
  Vector2 corners[4];                 // top-left, top-right, bottom-right, bottom-left
  Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Color color;                        // multiplies the texture (premultiplied by nothing)
  const Texture* texture = nullptr;   // null: solid colour
  bool textIsAlpha = false;           // the texture's red channel is coverage (glyph atlas)
};

// A radial or partial fill is drawn as a triangle fan: the renderer treats `fan` entries as
// polygons (first vertex is the centre) with one colour and texture.
struct Fan2D {
  std::vector<Vector2> points;
  std::vector<Vector2> uvs;
  Color color;
  const Texture* texture = nullptr;
};

struct DrawItem2D {
  enum class Kind { Quad, Fan } kind = Kind::Quad;
  Quad2D quad;
  Fan2D fan;
};

struct DrawList2D {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<DrawItem2D> items;
  void Clear() { items.clear(); }
};

}  // namespace engine
