/*
 * Reduces a collider and its object's matrix to plain world-space values. PlaceShape takes the
 * scale from the lengths of the matrix columns and the orientation from axes squared up out of
 * them, then fills the fields the collider's kind needs. Bounds are later worked out from those
 * fields alone, so the collider and matrix are no longer needed.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"

namespace engine::physics {
namespace {

Vector3 Transformed(const Matrix4x4& m, const Vector3& p) { return Vector3(m * glm::vec4(p, 1.f)); }

// The capsule's core segment from its centre, axis and scaled dimensions. A capsule shorter
// than its diameter is a sphere.
void PlaceCapsule(WorldShape& s, const Vector3& axis, float height, float radius) {
  s.kind = ColliderShape::Capsule;
  s.radius = radius;
  // The height includes both round ends: height 2 with radius 0.5 gives half 0.5, so the segment
  // is 1 long and the ends add 0.5 each.
  float half = std::max(0.f, height * 0.5f - radius);
  s.segmentA = s.center - axis * half;
  s.segmentB = s.center + axis * half;
}

}  // namespace

Bounds WorldShape::bounds() const {
  switch (kind) {
    case ColliderShape::Box: {
      // Summing the absolute axes weighted by the half extents gives the tightest upright box.
      // Half extents 2 and 1 turned 45 degrees in their plane reach (2 + 1) * 0.707, about 2.12.
      glm::mat3 a(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
      return {center, a * halfExtents};
    }
    case ColliderShape::Sphere:
      return {center, Vector3(radius)};
    case ColliderShape::Capsule: {
      Vector3 lo = glm::min(segmentA, segmentB) - Vector3(radius);
      Vector3 hi = glm::max(segmentA, segmentB) + Vector3(radius);
      return Bounds::FromMinMax(lo, hi);
    }
    case ColliderShape::Mesh:
      break;
  }
  return {center, Vector3(0.f)};
}

WorldShape PlaceShape(const Collider& collider, const Matrix4x4& m) {
  WorldShape s;
  s.kind = collider.shape();
  Vector3 column[3] = {Vector3(m[0]), Vector3(m[1]), Vector3(m[2])};
  Vector3 scale(glm::length(column[0]), glm::length(column[1]), glm::length(column[2]));
  // Orthonormal axes even under shear or a mirroring scale: the analytic shapes are symmetric,
  // so only their orientation matters.
  Vector3 x = scale.x > 0.f ? column[0] / scale.x : Vector3(1, 0, 0);
  // Removes the part of the second column that lies along x, which shear would leave there. The
  // third column gives only its length; z comes from the cross product, so the axes stay
  // right-handed.
  Vector3 y = column[1] - x * glm::dot(x, column[1]);
  float yLength = glm::length(y);
  if (yLength > 1e-12f) {
    y /= yLength;
  } else {  // a degenerate matrix: any axis square to x will do
    Vector3 helper = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    y = glm::normalize(helper - x * glm::dot(x, helper));
  }
  Vector3 z = glm::cross(x, y);
  s.axes = glm::mat3(x, y, z);

  // This returns before the switch, so the casts there never see a controller.
  if (const auto* controller = dynamic_cast<const CharacterController*>(&collider)) {
    // The mover stays upright whatever its object's rotation.
    s.center = Transformed(m, controller->center);
    s.axes = glm::mat3(1.f);
    PlaceCapsule(s, Vector3(0, 1, 0), controller->height * scale.y,
                 controller->radius * std::max(scale.x, scale.z));
    return s;
  }
  switch (s.kind) {
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      s.center = Transformed(m, box.center);
      // A negative size counts as its absolute value, so the half extents cannot turn negative.
      s.halfExtents = glm::abs(box.size) * scale * 0.5f;
      break;
    }
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      s.center = Transformed(m, sphere.center);
      // The largest scale wins, as an uneven one cannot make an ellipsoid: radius 0.5 under (1, 2,
      // 1) becomes 1.
      s.radius = std::abs(sphere.radius) * std::max({scale.x, scale.y, scale.z});
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      int d = std::clamp(capsule.direction, 0, 2);
      s.center = Transformed(m, capsule.center);
      // These are the two axes across the capsule: for d = 1 they are z and x.
      float radial = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
      PlaceCapsule(s, s.axes[d], std::abs(capsule.height) * scale[d],
                   std::abs(capsule.radius) * radial);
      break;
    }
    case ColliderShape::Mesh:
      s.center = Vector3(m[3]);
      break;
  }
  return s;
}

}  // namespace engine::physics
