/*
 * Finds in closed form where a ray enters a sphere, capsule or box, treating a moving sphere as a
 * ray against the shape grown by its radius. SweepSphere chooses the test by shape kind.
 * RayCapsule uses RaySphere for its ends, and RayRoundedBox turns to RayCapsule where a grown box
 * has round edges. No state is kept between calls, and hit distances are true lengths because the
 * direction has unit length.
 */
#include "engine/physics/analytic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine::physics {

std::optional<ShapeHit> RaySphere(const Vector3& origin, const Vector3& direction,
                                  const Vector3& center, float radius, float maxDistance) {
  Vector3 oc = origin - center;
  float c = glm::dot(oc, oc) - radius * radius;
  // A start exactly on the surface has c = 0 and goes on: heading inward it hits at distance 0,
  // heading outward the next test drops it.
  if (c < 0.f) return std::nullopt;  // starts inside
  float b = glm::dot(oc, direction);
  if (b > 0.f) return std::nullopt;  // outside and moving away
  // The quarter discriminant of t*t + 2bt + c = 0. From 5 units away, aimed at the centre of a
  // unit sphere, b = -5 and c = 24, so h = 1 and t = 5 - 1 = 4.
  float h = b * b - c;
  if (h < 0.f) return std::nullopt;
  float t = -b - std::sqrt(h);
  if (t > maxDistance) return std::nullopt;
  t = std::max(t, 0.f);
  // A sphere of radius 0 has no surface direction, so the normal faces back along the ray instead
  // of dividing by zero.
  Vector3 normal = radius > 0.f ? (origin + direction * t - center) / radius : -direction;
  return ShapeHit{t, normal};
}

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float lengthSq = glm::dot(ab, ab);
  // Both ends coincide, so the division below would be by zero.
  if (lengthSq <= 0.f) return a;
  float s = std::clamp(glm::dot(point - a, ab) / lengthSq, 0.f, 1.f);
  return a + ab * s;
}

std::optional<ShapeHit> RayCapsule(const Vector3& origin, const Vector3& direction,
                                   const Vector3& a, const Vector3& b, float radius,
                                   float maxDistance) {
  Vector3 closest = ClosestPointOnSegment(origin, a, b);
  // Tested against the whole capsule first: a ray starting inside the side but outside both end
  // spheres would otherwise report an end sphere from within.
  if (glm::dot(origin - closest, origin - closest) < radius * radius) return std::nullopt;
  // The capsule is the union of its side and its two end spheres; the ray enters the union
  // where it first enters one of them.
  std::optional<ShapeHit> best;
  auto consider = [&](std::optional<ShapeHit> hit) {
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  };
  Vector3 axis = b - a;
  float axisLengthSq = glm::dot(axis, axis);
  if (axisLengthSq > 1e-12f) {
    Vector3 oa = origin - a;
    float axisDir = glm::dot(axis, direction);
    float axisOa = glm::dot(axis, oa);
    // The side's quadratic, scaled by the squared axis length to avoid normalizing the axis. For
    // an axis (0,4,0) from the origin, radius 1 and a ray from (5,2,0) along -x: qa = 16, qb =
    // -80, qc = 384, h = 256, so t = (80 - 16) / 16 = 4.
    float qa = axisLengthSq - axisDir * axisDir;
    float qb = axisLengthSq * glm::dot(oa, direction) - axisOa * axisDir;
    float qc = axisLengthSq * glm::dot(oa, oa) - axisOa * axisOa - radius * radius * axisLengthSq;
    float h = qb * qb - qa * qc;
    // A qa near zero means the ray runs along the axis, where it can enter through the end spheres
    // alone.
    if (qa > 1e-12f && h >= 0.f) {
      float t = (-qb - std::sqrt(h)) / qa;
      float y = axisOa + t * axisDir;
      // y is the position along the axis times its length, so the side spans 0 to axisLengthSq;
      // beyond that the end spheres decide.
      if (t >= 0.f && t <= maxDistance && y > 0.f && y < axisLengthSq) {
        Vector3 p = origin + direction * t;
        Vector3 normal = (p - (a + axis * (y / axisLengthSq))) / radius;
        consider(ShapeHit{t, normal});
      }
    }
  }
  consider(RaySphere(origin, direction, a, radius, maxDistance));
  consider(RaySphere(origin, direction, b, radius, maxDistance));
  return best;
}

std::optional<ShapeHit> RayRoundedBox(const Vector3& origin, const Vector3& direction,
                                      const WorldShape& box, float radius, float maxDistance) {
  // In the box's frame the slabs are axis-aligned.
  Vector3 o = glm::transpose(box.axes) * (origin - box.center);
  // The axes are orthonormal, so the transpose is the inverse and lengths stay the same: distances
  // found in this frame need no conversion.
  Vector3 d = glm::transpose(box.axes) * direction;
  Vector3 h = box.halfExtents;
  Vector3 outside = glm::max(glm::abs(o) - h, Vector3(0.f));
  bool inside = radius > 0.f ? glm::dot(outside, outside) < radius * radius
                             : glm::all(glm::lessThan(glm::abs(o), h));
  if (inside) return std::nullopt;
  Vector3 grown = h + Vector3(radius);
  float enter = -std::numeric_limits<float>::infinity();
  float exit = maxDistance;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a pair of faces cannot cross them, so it must already lie between them;
    // this also avoids dividing by zero.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > grown[i]) return std::nullopt;
      continue;
    }
    float inv = 1.f / d[i];
    float t0 = (-grown[i] - o[i]) * inv;
    float t1 = (grown[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    exit = std::min(exit, t1);
  }
  // exit began at maxDistance, so this rejects boxes that are missed, behind the start or too far
  // away.
  if (exit < std::max(enter, 0.f)) return std::nullopt;
  // Starting within the grown box but outside the rounded one means starting off an edge.
  bool offEdge = enter < 0.f;
  if (!offEdge) {
    Vector3 p = o + d * enter;
    int outsideAxes = 0;
    // With half extents 1 and radius 0.5, entry at (1.5, 0.2, 0) is outside on one axis and lies
    // on a flat face; (1.5, 1.2, 0) is outside on two and needs the edge test.
    for (int i = 0; i < 3; ++i) outsideAxes += std::abs(p[i]) > h[i] + 1e-6f ? 1 : 0;
    if (outsideAxes <= 1 || radius == 0.f) {
      Vector3 normal(0.f);
      normal[enterAxis] = d[enterAxis] < 0.f ? 1.f : -1.f;
      return ShapeHit{enter, box.axes * normal};
    }
  }
  // The entry point lies beyond an edge or corner, where the grown box is rounded: the sphere
  // first meets one of the twelve edges (their end spheres cover the corners).
  std::optional<ShapeHit> best;
  for (int axis = 0; axis < 3; ++axis) {
    // u and v are the other two axes; their four sign pairs, for each of three directions, give
    // the twelve edges.
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float su : {-1.f, 1.f}) {
      for (float sv : {-1.f, 1.f}) {
        Vector3 a(0.f);
        a[u] = su * h[u];
        a[v] = sv * h[v];
        Vector3 b = a;
        a[axis] = -h[axis];
        b[axis] = h[axis];
        auto hit = RayCapsule(o, d, a, b, radius, maxDistance);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
      }
    }
  }
  // Turned back to world space, as the flat-face return above does.
  if (best) best->normal = box.axes * best->normal;
  return best;
}

std::optional<ShapeHit> SweepSphere(const Vector3& origin, const Vector3& direction, float radius,
                                    const WorldShape& shape, float maxDistance) {
  switch (shape.kind) {
    case ColliderShape::Box:
      return RayRoundedBox(origin, direction, shape, radius, maxDistance);
    case ColliderShape::Sphere:
      return RaySphere(origin, direction, shape.center, shape.radius + radius, maxDistance);
    case ColliderShape::Capsule:
      return RayCapsule(origin, direction, shape.segmentA, shape.segmentB, shape.radius + radius,
                        maxDistance);
    case ColliderShape::Mesh:
      break;
  }
  return std::nullopt;
}

float DistanceToShape(const Vector3& point, const WorldShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Box: {
      Vector3 local = glm::transpose(shape.axes) * (point - shape.center);
      // Axes within the box count as 0: a local point (4, 5, 0) with half extents 1 leaves (3, 4,
      // 0), so the distance is 5.
      return glm::length(glm::max(glm::abs(local) - shape.halfExtents, Vector3(0.f)));
    }
    case ColliderShape::Sphere:
      return std::max(0.f, glm::length(point - shape.center) - shape.radius);
    case ColliderShape::Capsule:
      return std::max(0.f, glm::length(point - ClosestPointOnSegment(point, shape.segmentA,
                                                                     shape.segmentB)) -
                               shape.radius);
    // A mesh yields 0, which a caller cannot tell from a point inside a shape.
    case ColliderShape::Mesh:
      break;
  }
  return 0.f;
}

}  // namespace engine::physics
