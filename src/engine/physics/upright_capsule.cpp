/*
 * Tests a vertical capsule against boxes, spheres and other upright capsules by shrinking it to
 * its centre point and growing the other shape to match, first by the capsule's half segment up
 * and down, then by its radius. Callers ask HandlesUprightCapsule first, because the other
 * functions take the shape's uprightness for granted and do not check it. The push-out gives the
 * shortest way out of an overlap, the separation measures the gap to a box, and the sweep traces
 * the centre as a ray. The sweep begins with the push-out, so that a starting overlap is settled
 * before the ray is cast.
 */
#include "engine/physics/upright_capsule.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::physics {
namespace {

// Below this a length counts as zero and is not divided by; the sweep also uses it as the slack
// for motion along a surface.
constexpr float kTiny = 1e-6f;
constexpr float kUprightTolerance = 1e-4f;

// The core segment of a sphere or upright capsule, lowest end first, lengthened by `grow` at
// both ends.
void GrownSegment(const WorldShape& shape, float grow, Vector3& low, Vector3& high) {
  if (shape.kind == ColliderShape::Sphere) {
    low = high = shape.center;
  } else {
    // The ends may come in either order. Sorting them matters because `low` is moved down and
    // `high` up: the wrong way round, the segment would shrink.
    low = shape.segmentA.y <= shape.segmentB.y ? shape.segmentA : shape.segmentB;
    high = shape.segmentA.y <= shape.segmentB.y ? shape.segmentB : shape.segmentA;
  }
  low.y -= grow;
  high.y += grow;
}

// Growing local y is growing along world up only because accepted boxes stand upright.
WorldShape StretchedBox(const WorldShape& box, float halfSegment) {
  WorldShape stretched = box;
  stretched.halfExtents.y += halfSegment;
  return stretched;
}

}  // namespace

bool HandlesUprightCapsule(const WorldShape& shape) {
  switch (shape.kind) {
    // The box may be turned freely about the vertical, but its own y must point up: one lying
    // upside down is 2 away from (0, 1, 0) and is refused.
    case ColliderShape::Box: return glm::length(shape.axes[1] - Vector3(0, 1, 0)) < kUprightTolerance;
    case ColliderShape::Sphere: return true;
    case ColliderShape::Capsule: {
      const Vector3 axis = shape.segmentB - shape.segmentA;
      // Sideways drift is measured against the height, and the added 1 leaves some allowance for
      // very short segments: 1 unit tall may lean by 0.0002.
      return std::abs(axis.x) + std::abs(axis.z) <= kUprightTolerance * (std::abs(axis.y) + 1.f);
    }
    case ColliderShape::Mesh: return false;
  }
  return false;
}

// Returns the world-space move that brings the capsule to just touching, or zero when it is
// already clear.
Vector3 UprightCapsulePushOut(const UprightCapsule& capsule, const WorldShape& shape) {
  if (shape.kind == ColliderShape::Box) {
    const Vector3 h = shape.halfExtents + Vector3(0.f, capsule.halfSegment, 0.f);
    // The axes are orthonormal, so the transpose takes world vectors into the box's frame.
    const Vector3 local = glm::transpose(shape.axes) * (capsule.center - shape.center);
    const Vector3 closest = glm::clamp(local, -h, h);
    const Vector3 away = local - closest;
    const float distance = glm::length(away);
    if (distance > kTiny) {
      if (distance >= capsule.radius) return Vector3(0.f);
      // With radius 0.5 and the centre 0.3 from the box, the push is 0.2 straight away from it.
      return shape.axes * (away / distance * (capsule.radius - distance));
    }
    // The centre is inside the stretched box: out through the nearest face.
    int axis = 0;
    float least = h.x - std::abs(local.x);
    for (int i = 1; i < 3; ++i) {
      const float depth = h[i] - std::abs(local[i]);
      if (depth < least) {
        least = depth;
        axis = i;
      }
    }
    Vector3 push(0.f);
    // The centre must first reach the face and then clear it by the radius: 0.2 deep with radius
    // 0.5 gives 0.7. On equal depths the earlier axis is kept.
    push[axis] = (local[axis] < 0.f ? -1.f : 1.f) * (least + capsule.radius);
    return shape.axes * push;
  }
  Vector3 low, high;
  GrownSegment(shape, capsule.halfSegment, low, high);
  const float reach = capsule.radius + shape.radius;
  Vector3 away = capsule.center - ClosestPointOnSegment(capsule.center, low, high);
  const float distance = glm::length(away);
  if (distance >= reach) return Vector3(0.f);
  // On the very axis any sideways direction is as short as any other.
  const Vector3 direction = distance > kTiny ? away / distance : Vector3(1, 0, 0);
  return direction * (reach - distance);
}

std::optional<Separation> UprightCapsuleBoxSeparation(const UprightCapsule& capsule,
                                                      const WorldShape& box) {
  // The capsule's core segment against the box is its centre against the box stretched by the
  // half segment; the nearest box point keeps the centre's height within the real box.
  const Vector3 h = box.halfExtents + Vector3(0.f, capsule.halfSegment, 0.f);
  const Vector3 local = glm::transpose(box.axes) * (capsule.center - box.center);
  const Vector3 closest = glm::clamp(local, -h, h);
  const Vector3 away = local - closest;
  const float apart = glm::length(away);
  // Touching or overlapping has no gap to report. The second test protects the division below when
  // the radius is close to zero.
  if (apart <= capsule.radius || apart <= kTiny) return std::nullopt;
  const Vector3 onBox(closest.x, std::clamp(closest.y, -box.halfExtents.y, box.halfExtents.y),
                      closest.z);
  Separation s;
  s.distance = apart - capsule.radius;
  s.normal = box.axes * (away / apart);
  s.onShape = box.center + box.axes * onBox;
  s.onCapsule = s.onShape + s.normal * s.distance;
  return s;
}

std::optional<ShapeHit> SweepUprightCapsule(const UprightCapsule& capsule,
                                            const Vector3& direction, float maxDistance,
                                            const WorldShape& shape) {
  // Starting in overlap, only motion further in is blocked, with a hit at distance 0. Moving out
  // or sideways gives no hit, so a capsule that is slightly embedded can still get free.
  if (const Vector3 push = UprightCapsulePushOut(capsule, shape); push != Vector3(0.f)) {
    const Vector3 normal = glm::normalize(push);
    if (glm::dot(normal, direction) < -kTiny) return ShapeHit{0.f, normal};
    return std::nullopt;
  }
  std::optional<ShapeHit> hit;
  if (shape.kind == ColliderShape::Box) {
    hit = RayRoundedBox(capsule.center, direction, StretchedBox(shape, capsule.halfSegment),
                        capsule.radius, maxDistance);
  } else {
    Vector3 low, high;
    GrownSegment(shape, capsule.halfSegment, low, high);
    hit = RayCapsule(capsule.center, direction, low, high, capsule.radius + shape.radius,
                     maxDistance);
  }
  // Drops hits on surfaces the motion does not run into: sliding level over a floor has a dot
  // product of 0 and is not stopped by it.
  if (hit && glm::dot(hit->normal, direction) > -kTiny) return std::nullopt;
  return hit;
}

}  // namespace engine::physics
