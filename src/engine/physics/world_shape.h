#pragma once
// A collider's shape placed in world space: what the queries, the outlines and the triangle
// export all work from.
#include <glm/mat3x3.hpp>

#include "engine/math/bounds.h"
#include "engine/physics/collider.h"

namespace engine::physics {

struct WorldShape {
  ColliderShape kind = ColliderShape::Box;
  Vector3 center{0.f};
  glm::mat3 axes{1.f};        // orthonormal, right-handed columns; a box's local axes
  Vector3 halfExtents{0.f};   // box
  float radius = 0.f;         // sphere, capsule
  Vector3 segmentA{0.f};      // capsule: the ends of its core segment
  Vector3 segmentB{0.f};

  Bounds bounds() const;  // meshes are bounded by their vertices, not here
};

// `localToWorld` is the matrix of the collider's object.
WorldShape PlaceShape(const Collider& collider, const Matrix4x4& localToWorld);

}  // namespace engine::physics
