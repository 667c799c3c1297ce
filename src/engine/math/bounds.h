#pragma once
// An axis-aligned box (colliders in world space, meshes in their own space).
#include "engine/math/types.h"

namespace engine {

struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};  // half the size

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
};

}  // namespace engine
