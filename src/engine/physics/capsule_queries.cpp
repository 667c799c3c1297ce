// The character mover's queries: an upright capsule swept through, or pushed out of, the solid
// colliders. Exact tests where upright_capsule.h covers the shape; Bullet's convex tests for
// the rest (meshes, tilted boxes, lying capsules).
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/physics_world_impl.h"
#include "engine/physics/upright_capsule.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Tells whether an entry can stop the capsule: it needs a collider, must not be a trigger, and
// must not sit under `ignore`, which lets a mover leave out its own colliders. A null `ignore`
// leaves out nothing.
bool Blocks(const ColliderProxy& proxy, const Transform* ignore) {
  return proxy.collider && !proxy.collider->isTrigger &&
         !(ignore && proxy.transform->IsChildOf(*ignore));
}

// Bullet's closest hit, ignoring surfaces the sweep moves away from.
struct LeavingFilter : btCollisionWorld::ClosestConvexResultCallback {
  // The base's two points are placeholders; objectQuerySingle gets the real start and end as
  // transforms.
  explicit LeavingFilter(const Vector3& direction)
      : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), direction(direction) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    // Bullet may give the normal in the object's own frame, but `direction` is in world space, so
    // it is rotated before the two are compared.
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Sideways motion is dropped too: an upward floor normal and a level direction have a dot of
    // 0, so a capsule resting on the floor can still slide. Returning the current fraction leaves
    // the limit as it was for later contacts.
    if (glm::dot(FromBullet(normal), direction) > -kTiny) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  Vector3 direction;
};

// Tests the entries along the capsule's path and keeps the nearest contact (of equal ones, the
// earliest registered, so the answer does not depend on the order they are found in).
struct CapsuleSweepSearch {
  // btCapsuleShape takes the distance between its end centres, hence twice halfSegment. The search
  // keeps a reference to `capsule`, which must outlive it.
  CapsuleSweepSearch(PhysicsWorld::Impl& impl, const physics::UprightCapsule& capsule,
                     const Vector3& direction, float distance, const Transform* ignore)
      : impl(impl), capsule(capsule), direction(direction), distance(distance), ignore(ignore),
        shape(capsule.radius, capsule.halfSegment * 2.f) {}

  void Test(const ColliderProxy& candidate) {
    if (!Blocks(candidate, ignore)) return;
    // Once something is hit, later candidates are swept just as far as that hit, since anything
    // beyond it cannot win.
    const float reach = best ? best->distance : distance;
    std::optional<physics::ShapeHit> hit =
        physics::HandlesUprightCapsule(candidate.shape)
            ? physics::SweepUprightCapsule(capsule, direction, reach, candidate.shape)
            : BulletSweep(*candidate.object, reach);
    if (hit && (!best || hit->distance < best->distance ||
                (hit->distance == best->distance && candidate.serial < bestSerial))) {
      best = hit;
      bestSerial = candidate.serial;
    }
  }

  // Sweeps against this one object instead of the whole Bullet world, so Test stays in charge of
  // filtering and ties. The const_cast is there because Bullet's signature takes a non-const
  // object.
  std::optional<physics::ShapeHit> BulletSweep(const btCollisionObject& object, float reach) {
    LeavingFilter result(direction);
    const btTransform from(btMatrix3x3::getIdentity(), ToBullet(capsule.center));
    const btTransform to(btMatrix3x3::getIdentity(), ToBullet(capsule.center + direction * reach));
    btCollisionWorld::objectQuerySingle(&shape, from, to, const_cast<btCollisionObject*>(&object),
                                        object.getCollisionShape(), object.getWorldTransform(),
                                        result, 0.f);
    if (!result.hasHit()) return std::nullopt;
    Vector3 normal = FromBullet(result.m_hitNormalWorld);
    const float length = glm::length(normal);
    // The fraction is of `reach`, not of the full distance: 0.5 with a reach of 4 is 2 units. A
    // normal too short to normalize is replaced by one facing the motion.
    return physics::ShapeHit{result.m_closestHitFraction * reach,
                             length > kTiny ? normal / length : -direction};
  }

  PhysicsWorld::Impl& impl;
  const physics::UprightCapsule& capsule;
  Vector3 direction;
  float distance;
  const Transform* ignore;
  btCapsuleShape shape;
  std::optional<physics::ShapeHit> best;
  uint64_t bestSerial = 0;
};

struct PenetrationContacts : btCollisionWorld::ContactResultCallback {
  Vector3 push{0.f};
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet's distance is negative when shapes overlap, so depth is positive just for real
    // penetration; near contacts add nothing.
    const float depth = -cp.getDistance();
    // The normal points from the second object of contactPairTest towards the first, the capsule's
    // probe, so this moves the capsule outwards.
    if (depth > 0.f) DeepestPerAxis(push, FromBullet(cp.m_normalWorldOnB) * depth);
    return 0;
  }
  // The deepest push per axis, so two contacts along one normal are not added twice.
  static void DeepestPerAxis(Vector3& push, const Vector3& out) {
    for (int i = 0; i < 3; ++i) {
      // Pushes of 0.2 and 0.3 upwards give 0.3, not 0.5. The comparison is strict, so of 0.1 and
      // -0.1 the first one seen stays, which is why CapsulePushOut sorts its candidates.
      if (std::abs(out[i]) > std::abs(push[i])) push[i] = out[i];
    }
  }
};

}  // namespace

std::optional<physics::ShapeHit> PhysicsWorld::Impl::SweepCapsule(
    const physics::UprightCapsule& capsule, const Vector3& direction, float distance,
    const Transform* ignore) {
  // Every entry whose box the capsule's box meets on the way.
  const Vector3 grow(capsule.radius, capsule.radius + capsule.halfSegment, capsule.radius);
  const Vector3 end = capsule.center + direction * distance;
  CapsuleSweepSearch search(*this, capsule, direction, distance, ignore);
  // The min and max of both centres cover the path whichever way it runs. The box is loose on a
  // diagonal sweep, so Test still decides each hit.
  rayGrid.Overlap(glm::min(capsule.center, end) - grow, glm::max(capsule.center, end) + grow,
                  [&](int slot) { search.Test(proxies[static_cast<size_t>(slot)]); });
  return search.best;
}

// Measures each overlap from the capsule's given position and merges them into one push, without
// moving it in between. The result is zero when no candidate adds a push.
Vector3 PhysicsWorld::Impl::CapsulePushOut(const physics::UprightCapsule& capsule,
                                           const Transform* ignore) {
  const Vector3 grow(capsule.radius, capsule.radius + capsule.halfSegment, capsule.radius);
  // In registration order, so equal pushes from two sides settle the same way every run.
  std::vector<int>& candidates = queryScratch;
  // The buffer is a member reused between calls to save allocations, so it still holds the last
  // query's slots until cleared.
  candidates.clear();
  rayGrid.Overlap(capsule.center - grow, capsule.center + grow,
                  [&](int slot) { candidates.push_back(slot); });
  std::sort(candidates.begin(), candidates.end(), [this](int a, int b) {
    return proxies[static_cast<size_t>(a)].serial < proxies[static_cast<size_t>(b)].serial;
  });
  PenetrationContacts contacts;
  // Made when the first collider without an exact test turns up, so other calls skip the setup.
  // The probe points at probeShape, so both live until the function ends.
  std::optional<btCollisionObject> probe;
  std::optional<btCapsuleShape> probeShape;
  for (int slot : candidates) {
    const ColliderProxy& other = proxies[static_cast<size_t>(slot)];
    if (!Blocks(other, ignore)) continue;
    if (physics::HandlesUprightCapsule(other.shape)) {
      PenetrationContacts::DeepestPerAxis(contacts.push,
                                          physics::UprightCapsulePushOut(capsule, other.shape));
      continue;
    }
    if (!probe) {
      probeShape.emplace(capsule.radius, capsule.halfSegment * 2.f);
      probe.emplace();
      probe->setCollisionShape(&*probeShape);
      // Bullet's capsule stands along y by default, so no rotation keeps it upright.
      probe->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), ToBullet(capsule.center)));
    }
    // Results land in the same `contacts.push` as the exact ones, under the same deepest-per-axis
    // rule.
    collisionWorld.contactPairTest(&*probe, other.object.get(), contacts);
  }
  return contacts.push;
}

}  // namespace engine
