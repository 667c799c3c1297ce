#pragma once
// Where a ray enters an axis-aligned box, by the slab test on the ray's inverse direction.
#include <algorithm>
#include <utility>

#include "engine/math/types.h"

namespace engine::math {

// True when origin + t·direction lies in the box [boxMin, boxMax] for some t in [0, limit];
// `enter` is then the first such t (0 from inside). `inverse` is 1 / direction per axis,
// infinite where the direction is 0.
inline bool RayEntersBox(const Vector3& origin, const Vector3& inverse, const Vector3& boxMin,
                         const Vector3& boxMax, float limit, float& enter) {
  float t0 = 0.f, t1 = limit;
  for (int i = 0; i < 3; ++i) {
    float a = (boxMin[i] - origin[i]) * inverse[i];
    float b = (boxMax[i] - origin[i]) * inverse[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  enter = t0;
  return true;
}

}  // namespace engine::math
