/*
 * Turns a fill method, origin and amount into geometry on the unit square. ComputeFill settles
 * empty, horizontal, vertical and full fills itself. For a partial radial fill it takes the
 * centre, start angle and range from WedgeFor, finds where the two end rays meet the square's
 * outline with ExitPoint, and inserts the corners passed between them.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-5f;

float Radians(float degrees) { return degrees * 3.14159265358979f / 180.f; }

// Where a ray from `from` (inside or on the unit square) leaves the square.
Vector2 ExitPoint(const Vector2& from, float degrees) {
  const Vector2 d(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
  float t = 1e9f;
  for (int i = 0; i < 2; ++i) {
    // The side reached first gives the smallest t. The threshold matters for a start on an edge:
    // from (0, 0) at 90 degrees, rounding can make d.x a tiny negative number, and dividing by it
    // would give t = 0 and leave the ray at its start.
    if (d[i] > kEpsilon) t = std::min(t, (1.f - from[i]) / d[i]);
    if (d[i] < -kEpsilon) t = std::min(t, -from[i] / d[i]);
  }
  return glm::clamp(from + d * t, Vector2(0.f), Vector2(1.f));
}

struct Wedge {
  Vector2 center;
  float start;  // degrees, counter-clockwise from +x
  float range;  // the sweep of a full fill
};

// The origin indexes the tables unchecked, so it must already be 0..3. A clockwise sweep starts at
// the upper bound and runs down: Radial90 at origin 0 spans 0 to 90 degrees and starts at 90.
Wedge WedgeFor(FillMethod method, int origin, bool clockwise) {
  const size_t o = static_cast<size_t>(origin);
  if (method == FillMethod::Radial360) {
    constexpr std::array<float, 4> starts = {-90.f, 0.f, 90.f, 180.f};
    return {{0.5f, 0.5f}, starts[o], 360.f};
  }
  // A corner or an edge's middle, and the lower bound of the angles it spans.
  constexpr std::array<float, 4> lows = {0.f, -90.f, 180.f, 90.f};
  constexpr std::array<Vector2, 4> corners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
  constexpr std::array<Vector2, 4> edges = {{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
  const bool quarter = method == FillMethod::Radial90;
  const float range = quarter ? 90.f : 180.f;
  return {quarter ? corners[o] : edges[o], clockwise ? lows[o] + range : lows[o], range};
}

}  // namespace

void ComputeFill(FillMethod method, int origin, float amount, bool clockwise, FillGeometry& out) {
  out.fan.clear();
  amount = std::clamp(amount, 0.f, 1.f);
  if (!(amount > 0.f)) {  // NaN too
    out.kind = FillGeometry::Kind::Empty;
    return;
  }
  // Must come before WedgeFor, which indexes its arrays with the origin.
  if (origin < 0 || origin > 3) origin = 0;
  out.kind = FillGeometry::Kind::Bar;
  switch (method) {
    case FillMethod::Horizontal:
      out.bar = origin == 1 ? Rect{1.f - amount, 0.f, amount, 1.f} : Rect{0.f, 0.f, amount, 1.f};
      return;
    case FillMethod::Vertical:
      out.bar = origin == 1 ? Rect{0.f, 1.f - amount, 1.f, amount} : Rect{0.f, 0.f, 1.f, amount};
      return;
    default:
      break;
  }
  // A full radial fill is the whole square, so it needs no fan.
  if (amount >= 1.f) {
    out.bar = Rect{0.f, 0.f, 1.f, 1.f};
    return;
  }

  const Wedge wedge = WedgeFor(method, origin, clockwise);
  const float direction = clockwise ? -1.f : 1.f;
  const float sweep = wedge.range * amount;
  out.kind = FillGeometry::Kind::Wedge;
  out.fan.push_back(wedge.center);
  out.fan.push_back(ExitPoint(wedge.center, wedge.start));
  // The square's corners that lie inside the wedge, in sweep order.
  std::array<std::pair<float, Vector2>, 4> inside;
  size_t count = 0;
  for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    const Vector2 offset = corner - wedge.center;
    // For Radial90 one corner is the centre itself and has no angle.
    if (glm::length(offset) < kEpsilon) continue;
    const float angle = std::atan2(offset.y, offset.x) * 180.f / 3.14159265358979f;
    // Degrees travelled from the start to this corner, wrapped to 0..360. Radial360 from the
    // bottom, clockwise, starts at -90; corner (0, 0) lies at -135, so along is 45. With amount
    // 0.25 the sweep is 90 and the fan becomes (0.5, 0.5), (0.5, 0), (0, 0), (0, 0.5).
    float along = std::fmod((angle - wedge.start) * direction, 360.f);
    if (along < 0.f) along += 360.f;
    // The margin drops corners that coincide with an end ray, whose exit point is added anyway.
    if (!(along > 1e-3f && along < sweep - 1e-3f)) continue;
    size_t at = count++;  // insertion keeps the four in sweep order
    for (; at > 0 && inside[at - 1].first > along; --at) inside[at] = inside[at - 1];
    inside[at] = {along, corner};
  }
  for (size_t i = 0; i < count; ++i) out.fan.push_back(inside[i].second);
  out.fan.push_back(ExitPoint(wedge.center, wedge.start + direction * sweep));
}

}  // namespace engine
