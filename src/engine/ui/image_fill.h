#pragma once
// The part of a rectangle a partial fill covers, in fractions of the rectangle (0..1, y up):
// a bar from one edge, or a wedge swept around a centre (a cooldown clock, a timer ring).
#include <vector>

#include "engine/math/types.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, by method:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial90 (around a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (around an edge's middle): 0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (around the centre, from that side): 0 bottom, 1 right, 2 top, 3 left.
struct FillGeometry {
  enum class Kind { Empty, Bar, Wedge } kind = Kind::Empty;
  Rect bar;                   // Bar
  std::vector<Vector2> fan;   // Wedge: the centre, then the outline in sweep order
};

// `amount` is clamped to 0..1; an origin out of range counts as 0.
void ComputeFill(FillMethod method, int origin, float amount, bool clockwise, FillGeometry& out);

}  // namespace engine
