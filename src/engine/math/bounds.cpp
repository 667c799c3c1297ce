/*
 * Tests boxes by comparing centre distances with half sizes on each axis; edges count as inside,
 * so boxes that merely touch intersect.
 */
#include "engine/math/bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
  Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  Vector3 d = glm::abs(other.center - center);
  Vector3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

}  // namespace engine
