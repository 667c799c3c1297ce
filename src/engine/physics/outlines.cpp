/*
 * Turns the colliders of a PhysicsWorld into line segments for debug drawing. Outlines syncs the
 * entries first, then walks the proxies and passes live shapes to helpers that append to one
 * shared list. The shapes are already in world space, so no transform is applied here, and each
 * line carries its collider's trigger flag.
 */
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/physics/debug_outlines.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

constexpr int kCircleSegments = 16;

using Lines = std::vector<DebugLine>;

void AddCircle(Lines& out, const Vector3& center, const Vector3& u, const Vector3& v, float radius,
               bool trigger, float fromAngle = 0.f, float span = 2.f * std::numbers::pi_v<float>) {
  // A full turn gives 16 segments and a half turn 16 * pi / (2 * pi) = 8. The floor of 2 keeps a
  // very short arc from dividing by zero in at().
  int segments = std::max(2, static_cast<int>(kCircleSegments * span / (2.f * std::numbers::pi_v<float>)));
  auto at = [&](int i) {
    float a = fromAngle + span * float(i) / float(segments);
    return center + (u * std::cos(a) + v * std::sin(a)) * radius;
  };
  for (int i = 0; i < segments; ++i) out.push_back({at(i), at(i + 1), trigger});
}

void AddBox(Lines& out, const physics::WorldShape& s, bool trigger) {
  // Bits 0, 1 and 2 of the index pick the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
  auto corner = [&](int i) {
    Vector3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
    return s.center + s.axes * (sign * s.halfExtents);
  };
  for (int i = 0; i < 8; ++i) {
    for (int bit : {1, 2, 4}) {
      // Corners that share an edge differ in one bit. Starting from the end whose bit is clear
      // draws each of the 12 edges once: 0 to 1, but not 1 to 0.
      if (!(i & bit)) out.push_back({corner(i), corner(i | bit), trigger});
    }
  }
}

void AddCapsule(Lines& out, const physics::WorldShape& s, bool trigger) {
  Vector3 axis = s.segmentB - s.segmentA;
  float length = glm::length(axis);
  Vector3 y = length > 1e-6f ? axis / length : s.axes[1];
  // The helper must not run nearly parallel to y, or the projection below would leave almost
  // nothing to normalize.
  Vector3 helper = std::abs(y.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
  Vector3 x = glm::normalize(helper - y * glm::dot(helper, y));
  Vector3 z = glm::cross(x, y);
  const float pi = std::numbers::pi_v<float>;
  AddCircle(out, s.segmentA, x, z, s.radius, trigger);
  AddCircle(out, s.segmentB, x, z, s.radius, trigger);
  for (const Vector3& side : {x, z, -x, -z}) {
    out.push_back({s.segmentA + side * s.radius, s.segmentB + side * s.radius, trigger});
  }
  // Half circles over each cap, in two planes.
  for (const Vector3& side : {x, z}) {
    // From 0 to pi the sine is positive, so this arc bulges along +y, away from segmentA; the next
    // one starts at pi and bulges along -y.
    AddCircle(out, s.segmentB, side, y, s.radius, trigger, 0.f, pi);
    AddCircle(out, s.segmentA, side, y, s.radius, trigger, pi, pi);
  }
}

}  // namespace

std::vector<DebugLine> PhysicsWorld::Outlines() {
  impl_->Sync(false);
  Lines out;
  for (const ColliderProxy& proxy : impl_->proxies) {
    if (!proxy.collider) continue;
    const physics::WorldShape& s = proxy.shape;
    bool trigger = proxy.collider->isTrigger;
    switch (s.kind) {
      case ColliderShape::Box: AddBox(out, s, trigger); break;
      case ColliderShape::Sphere:
        AddCircle(out, s.center, s.axes[0], s.axes[1], s.radius, trigger);
        AddCircle(out, s.center, s.axes[1], s.axes[2], s.radius, trigger);
        AddCircle(out, s.center, s.axes[2], s.axes[0], s.radius, trigger);
        break;
      case ColliderShape::Capsule: AddCapsule(out, s, trigger); break;
      case ColliderShape::Mesh: {
        // A mesh's outline is its bounding box.
        physics::WorldShape box = s;
        // BoundsOf syncs again. That can re-place entries but does not resize proxies, so the
        // loop's references stay valid.
        Bounds b = BoundsOf(*proxy.collider);
        box.center = b.center;
        box.halfExtents = b.extents;
        box.axes = glm::mat3(1.f);
        AddBox(out, box, trigger);
        break;
      }
    }
  }
  return out;
}

namespace physics {
std::vector<DebugLine> ColliderOutlines(World& world) {
  return world.service<PhysicsWorld>().Outlines();
}
}  // namespace physics

}  // namespace engine
