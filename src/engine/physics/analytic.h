#pragma once
// Exact ray and sphere tests against the analytic shapes. Rays have a unit direction; a hit is
// the first point where the ray enters the shape, so a ray starting inside reports nothing.
#include <optional>

#include "engine/physics/world_shape.h"

namespace engine::physics {

struct ShapeHit {
  float distance = 0.f;
  Vector3 normal{0.f};
};

std::optional<ShapeHit> RaySphere(const Vector3& origin, const Vector3& direction,
                                  const Vector3& center, float radius, float maxDistance);
std::optional<ShapeHit> RayCapsule(const Vector3& origin, const Vector3& direction,
                                   const Vector3& a, const Vector3& b, float radius,
                                   float maxDistance);
// A box with orthonormal axes and half extents, grown by `radius` (a sphere sweep when > 0).
std::optional<ShapeHit> RayRoundedBox(const Vector3& origin, const Vector3& direction,
                                      const WorldShape& box, float radius, float maxDistance);

// The first contact of a sphere of `radius` moving along the ray with the shape (radius 0 is a
// plain ray). Meshes are not analytic and report nothing.
std::optional<ShapeHit> SweepSphere(const Vector3& origin, const Vector3& direction, float radius,
                                    const WorldShape& shape, float maxDistance);

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);
// Distance from a point to the shape's surface, 0 inside.
float DistanceToShape(const Vector3& point, const WorldShape& shape);

}  // namespace engine::physics
