// Rays, sphere casts and sphere overlaps: the ray grid (rays) or Bullet's broadphase (spheres)
// finds the candidates, exact tests decide them (Bullet's own only for meshes).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/ray_slab.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// Bullet has its own vector type, so values are converted on the way in and out of its calls; the
// rest of the query code stays in engine vectors.
btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Bullet's rays and sweeps need an end; "forever" is far past any level.
constexpr float kFar = 1e6f;

// Walks Bullet's broadphase trees nearest box first, and stops descending where a box starts
// beyond the best hit so far: a long sight ray costs about what its visible part does.
class CastSearch {
 public:
  // `direction` must be unit length, since the distances found along it are compared with
  // `maxDistance` as they are. A non-null `all` receives every accepted hit and also switches off
  // the shrinking of the search; with null only the nearest hit is kept.
  CastSearch(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction,
             float radius, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
             std::vector<RaycastHit>* all)
      : impl_(impl), origin_(origin), direction_(direction), radius_(radius),
        maxDistance_(maxDistance), layerMask_(layerMask), triggers_(triggers), all_(all) {
    for (int i = 0; i < 3; ++i) {
      // A huge finite inverse keeps 0 * inverse at 0 for rays along an axis plane.
      inverse_[i] = direction[i] == 0.f ? float(BT_LARGE_FLOAT) : 1.f / direction[i];
    }
  }

  // May be called for several trees in turn: `best_` carries over, so a hit in the first tree
  // already prunes the second. The stack belongs to the world and is cleared here, which means two
  // searches on the same world must not be interleaved.
  void Search(const btDbvtNode* root) {
    if (!root) return;
    auto& stack = impl_.searchStack;
    stack.clear();
    float enter;
    if (EntersBox(root->volume, enter)) stack.emplace_back(root, enter);
    while (!stack.empty()) {
      auto [node, distance] = stack.back();
      stack.pop_back();
      // The entry distance was measured when the node was pushed, and a hit found since may have
      // shortened the reach: a node pushed at 12 is dropped once something is hit at 8. A node
      // exactly at the reach is still opened, because a tie can be won on serial.
      if (distance > Reach()) continue;
      if (node->isleaf()) {
        const auto& entry = *static_cast<const btBroadphaseProxy*>(node->data);
        Test(impl_.ProxyAt(static_cast<const btCollisionObject*>(entry.m_clientObject)));
        continue;
      }
      // Each child box is tested before it is pushed, so a subtree the ray misses never reaches
      // the stack.
      float near, far;
      bool hitsNear = EntersBox(node->childs[0]->volume, near);
      bool hitsFar = EntersBox(node->childs[1]->volume, far);
      const btDbvtNode* nearNode = node->childs[0];
      const btDbvtNode* farNode = node->childs[1];
      // The nearer child has to be pushed last to be popped first. If the first child is entered
      // at 9 and the second at 4, they trade places: 9 goes on the stack, then 4 on top of it.
      if (hitsNear && hitsFar && far < near) {
        std::swap(near, far);
        std::swap(nearNode, farNode);
      } else if (!hitsNear) {
        // With the first child missed, the second takes its place. If that one was missed as well,
        // both flags are false and nothing is pushed.
        std::swap(hitsNear, hitsFar);
        std::swap(near, far);
        std::swap(nearNode, farNode);
      }
      if (hitsFar) stack.emplace_back(farNode, far);
      if (hitsNear) stack.emplace_back(nearNode, near);
    }
  }

  // Rays walk the grid instead of the trees: the same candidates, found nearest cell first.
  void Walk(physics::RayGrid& grid) {
    // The grid's ids are slots in `impl_.proxies`. The reach is passed as a function rather than a
    // number so that the grid reads it afresh while walking, and a hit made by `Test` ends the
    // walk early.
    grid.Walk(origin_, direction_,
              [this](int slot, float) { Test(impl_.proxies[static_cast<size_t>(slot)]); },
              [this] { return Reach(); });
  }

  std::optional<RaycastHit> best() const { return best_; }
  // Looks the proxy up again through the hit's collider, because a RaycastHit does not carry the
  // serial that settles ties.
  uint64_t serial(const RaycastHit& hit) const { return impl_.ProxyOf(*hit.collider)->serial; }

 private:
  // Shrinks to the nearest hit so far: with a maximum of 100 and a hit at 7, whatever starts
  // beyond 7 is ignored. When all hits are wanted it stays at the maximum, or farther colliders
  // would be lost.
  float Reach() const { return all_ || !best_ ? maxDistance_ : best_->distance; }

  // Growing the box by the radius turns the sphere's sweep into a ray from its centre. The grown
  // box has square corners where the true shape is rounded, so it may let in a near miss, which
  // `Test` then rejects.
  bool EntersBox(const btDbvtVolume& box, float& enter) const {
    const Vector3 boxMin(box.Mins().x() - radius_, box.Mins().y() - radius_, box.Mins().z() - radius_);
    const Vector3 boxMax(box.Maxs().x() + radius_, box.Maxs().y() + radius_, box.Maxs().z() + radius_);
    return math::RayEntersBox(origin_, inverse_, boxMin, boxMax, Reach(), enter);
  }

  // The exact decision for one candidate, shared by the tree search and the grid walk. The cheap
  // checks (a collider is present, layer and trigger filter) come before the geometry.
  void Test(const ColliderProxy& candidate) {
    if (!candidate.collider || !impl_.PassesFilter(candidate, layerMask_, triggers_)) return;
    float reach = Reach();
    std::optional<physics::ShapeHit> hit =
        candidate.shape.kind == ColliderShape::Mesh
            ? impl_.CastMesh(candidate, origin_, direction_, radius_, reach)
            : physics::SweepSphere(origin_, direction_, radius_, candidate.shape, reach);
    if (!hit) return;
    RaycastHit result;
    result.collider = candidate.collider;
    result.distance = hit->distance;
    result.normal = hit->normal;
    // A ray's point is on the surface; a sphere's is where the sphere touches it.
    result.point = origin_ + direction_ * hit->distance - hit->normal * radius_;
    if (all_) all_->push_back(result);
    // Of two hits at the same distance the lower serial wins, so the answer does not hang on which
    // candidate was visited first.
    if (!best_ || result.distance < best_->distance ||
        (result.distance == best_->distance && serial(result) < serial(*best_))) {
      best_ = result;
    }
  }

  PhysicsWorld::Impl& impl_;
  Vector3 origin_, direction_, inverse_{0.f};
  float radius_, maxDistance_;
  int layerMask_;
  QueryTriggerInteraction triggers_;
  std::vector<RaycastHit>* all_;
  std::optional<RaycastHit> best_;
};

}  // namespace

// Bullet reports a hit as a fraction of the path from start to end, so the fraction is multiplied
// by the length actually swept: 0.25 of a 20 unit cast is a distance of 5.
std::optional<physics::ShapeHit> PhysicsWorld::Impl::CastMesh(const ColliderProxy& proxy,
                                                              const Vector3& origin,
                                                              const Vector3& direction,
                                                              float radius, float maxDistance) {
  // An infinite `maxDistance` would put the end point at infinity, hence the cap. The same capped
  // length must be used for the end point and for turning the fraction back into a distance.
  float length = std::min(maxDistance, kFar);
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + direction * length);
  btTransform fromPose(btMatrix3x3::getIdentity(), from);
  btTransform toPose(btMatrix3x3::getIdentity(), to);
  if (radius <= 0.f) {
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, proxy.object.get(),
                                    proxy.bulletShape.get(), proxy.object->getWorldTransform(),
                                    result);
    if (!result.hasHit()) return std::nullopt;
    return physics::ShapeHit{result.m_closestHitFraction * length,
                             glm::normalize(FromBullet(result.m_hitNormalWorld))};
  }
  // A sphere looks the same however it is turned, so both poses keep the identity rotation and
  // only the position changes.
  btSphereShape sphere(radius);
  btCollisionWorld::ClosestConvexResultCallback result(from, to);
  btCollisionWorld::objectQuerySingle(&sphere, fromPose, toPose, proxy.object.get(),
                                      proxy.bulletShape.get(), proxy.object->getWorldTransform(),
                                      result, 0.f);
  if (!result.hasHit()) return std::nullopt;
  return physics::ShapeHit{result.m_closestHitFraction * length,
                           glm::normalize(FromBullet(result.m_hitNormalWorld))};
}

// The common path of Raycast, RaycastAll and SphereCast. Returns the nearest hit even when `all`
// is given.
std::optional<RaycastHit> PhysicsWorld::Impl::Cast(const Vector3& origin, const Vector3& direction,
                                                   float radius, float maxDistance, int layerMask,
                                                   QueryTriggerInteraction triggers,
                                                   std::vector<RaycastHit>* all) {
  float length = glm::length(direction);
  // The comparisons are written negated so that NaN fails them too. A zero direction is turned
  // away before the division below, while an infinite `maxDistance` is accepted.
  if (!(length > 0.f) || !(maxDistance >= 0.f) || !std::isfinite(length) ||
      !std::isfinite(origin.x + origin.y + origin.z) || std::isnan(radius)) {
    return std::nullopt;
  }
  Sync(false);
  // Only the direction is normalised, `maxDistance` is not scaled: a direction of (0, 0, 5) with a
  // maximum of 10 reaches 10 units, not 50.
  Vector3 unit = direction / length;
  CastSearch search(*this, origin, unit, std::max(radius, 0.f), maxDistance, layerMask, triggers,
                    all);
  // Bullet's broadphase keeps its proxies in two trees, so a sphere has to search both. A radius
  // of zero or less is treated as a ray and takes the grid.
  if (radius > 0.f) {
    search.Search(broadphase.m_sets[0].m_root);
    search.Search(broadphase.m_sets[1].m_root);
  } else {
    search.Walk(rayGrid);
  }
  if (all) {
    // Hits arrive in visiting order, which is only roughly by distance. They are sorted with the
    // same serial tie-break as `Test`, so the first element agrees with the best hit.
    std::sort(all->begin(), all->end(), [&](const RaycastHit& a, const RaycastHit& b) {
      return a.distance != b.distance ? a.distance < b.distance : search.serial(a) < search.serial(b);
    });
  }
  return search.best();
}

// `hit` may be null when only yes or no matters, and is left untouched on a miss.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  auto best = impl_->Cast(origin, direction, 0.f, maxDistance, layerMask, triggers, nullptr);
  if (best && hit) *hit = *best;
  return best.has_value();
}

// Nearest first. An empty result stands for a miss as well as for input that Cast rejects.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> all;
  impl_->Cast(origin, direction, 0.f, maxDistance, layerMask, triggers, &all);
  return all;
}

// The reported distance is how far the centre travels, the point is where the surface is touched:
// a sphere of radius 0.5 that meets a wall after 3 units reports distance 3 and a point 3.5 units
// ahead.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
  auto best = impl_->Cast(origin, direction, radius, maxDistance, layerMask, triggers, nullptr);
  if (best && hit) *hit = *best;
  return best.has_value();
}

namespace {

// Only gathers the candidates; filtering and exact tests wait until they are sorted. The pointers
// lead into the world's own proxies and are used up within one OverlapSphere call.
struct OverlapCollector : btBroadphaseAabbCallback {
  explicit OverlapCollector(PhysicsWorld::Impl& impl) : impl(impl) {}
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(&impl.ProxyAt(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    return true;
  }
  PhysicsWorld::Impl& impl;
  std::vector<const ColliderProxy*> found;
};

// Notes that Bullet reported a contact at all; the contact's details are not needed.
struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    found = true;
    return 0;
  }
};

}  // namespace

// Colliders come back in serial order, not by distance, so `firstOnly` yields the touching
// collider with the lowest serial rather than the nearest one.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers,
                                                   bool firstOnly) {
  std::vector<Collider*> out;
  if (!(radius >= 0.f) || !std::isfinite(position.x + position.y + position.z)) return out;
  impl_->Sync(false);
  OverlapCollector candidates(*impl_);
  btVector3 center = ToBullet(position);
  btVector3 grow(radius, radius, radius);
  // The sphere's bounding cube is only a first sieve. For radius 1, a small box at offset (0.9,
  // 0.9, 0.9) lies in the cube but about 1.56 from the centre, and is dropped by the exact test.
  impl_->broadphase.aabbTest(center - grow, center + grow, candidates);
  std::sort(candidates.found.begin(), candidates.found.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
  std::optional<btCollisionObject> probe;
  // Keeps a real sphere for Bullet when the radius is zero or tiny. Only mesh tests use it; the
  // other shapes are measured against the radius as given.
  btSphereShape probeShape(std::max(radius, 1e-4f));
  for (const ColliderProxy* candidate : candidates.found) {
    if (!candidate->collider || !impl_->PassesFilter(*candidate, layerMask, triggers)) continue;
    bool touches;
    if (candidate->shape.kind == ColliderShape::Mesh) {
      // Built at the first mesh candidate and reused for the rest, since neither its place nor its
      // size changes; a query that meets no mesh never pays for it.
      if (!probe) {
        probe.emplace();
        probe->setCollisionShape(&probeShape);
        probe->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), center));
      }
      AnyContact contact;
      impl_->collisionWorld.contactPairTest(&*probe, candidate->object.get(), contact);
      touches = contact.found;
    } else {
      // Just touching counts as overlapping.
      touches = physics::DistanceToShape(position, candidate->shape) <= radius;
    }
    if (!touches) continue;
    out.push_back(candidate->collider);
    if (firstOnly) break;
  }
  return out;
}

}  // namespace engine
