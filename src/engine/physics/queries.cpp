// Rays, sphere casts and sphere overlaps: Bullet's broadphase finds the candidates, exact tests
// decide them (Bullet's own only for meshes).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Bullet's rays and sweeps need an end; "forever" is far past any level.
constexpr float kFar = 1e6f;

struct CastCallback : btBroadphaseRayCallback {
  CastCallback(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction,
               float radius, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
               std::vector<RaycastHit>* all)
      : impl(impl), origin(origin), direction(direction), radius(radius),
        maxDistance(maxDistance), layerMask(layerMask), triggers(triggers), all(all) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.f;
    }
    m_lambda_max = maxDistance;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const ColliderProxy& candidate =
        impl.ProxyAt(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!candidate.collider || !impl.PassesFilter(candidate, layerMask, triggers)) return true;
    // The nearest-hit search only needs what is closer than the best so far.
    float reach = all ? maxDistance : (best ? best->distance : maxDistance);
    std::optional<physics::ShapeHit> hit =
        candidate.shape.kind == ColliderShape::Mesh
            ? impl.CastMesh(candidate, origin, direction, radius, reach)
            : physics::SweepSphere(origin, direction, radius, candidate.shape, reach);
    if (!hit) return true;
    RaycastHit result;
    result.collider = candidate.collider;
    result.distance = hit->distance;
    result.normal = hit->normal;
    // A ray's point is on the surface; a sphere's is where the sphere touches it.
    result.point = origin + direction * hit->distance - hit->normal * radius;
    if (all) all->push_back(result);
    if (!best || result.distance < best->distance ||
        (result.distance == best->distance && serial(result) < serial(*best))) {
      best = result;
    }
    return true;
  }

  uint64_t serial(const RaycastHit& hit) const {
    return impl.ProxyOf(*hit.collider)->serial;
  }

  PhysicsWorld::Impl& impl;
  Vector3 origin, direction;
  float radius, maxDistance;
  int layerMask;
  QueryTriggerInteraction triggers;
  std::vector<RaycastHit>* all;
  std::optional<RaycastHit> best;
};

}  // namespace

std::optional<physics::ShapeHit> PhysicsWorld::Impl::CastMesh(const ColliderProxy& proxy,
                                                              const Vector3& origin,
                                                              const Vector3& direction,
                                                              float radius, float maxDistance) {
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
  btSphereShape sphere(radius);
  btCollisionWorld::ClosestConvexResultCallback result(from, to);
  btCollisionWorld::objectQuerySingle(&sphere, fromPose, toPose, proxy.object.get(),
                                      proxy.bulletShape.get(), proxy.object->getWorldTransform(),
                                      result, 0.f);
  if (!result.hasHit()) return std::nullopt;
  return physics::ShapeHit{result.m_closestHitFraction * length,
                           glm::normalize(FromBullet(result.m_hitNormalWorld))};
}

std::optional<RaycastHit> PhysicsWorld::Impl::Cast(const Vector3& origin, const Vector3& direction,
                                                   float radius, float maxDistance, int layerMask,
                                                   QueryTriggerInteraction triggers,
                                                   std::vector<RaycastHit>* all) {
  float length = glm::length(direction);
  if (!(length > 0.f) || !(maxDistance >= 0.f) || !std::isfinite(length) ||
      !std::isfinite(origin.x + origin.y + origin.z) || std::isnan(radius)) {
    return std::nullopt;
  }
  Sync(false);
  Vector3 unit = direction / length;
  CastCallback callback(*this, origin, unit, std::max(radius, 0.f), maxDistance, layerMask,
                        triggers, all);
  btVector3 grow(callback.radius, callback.radius, callback.radius);
  btVector3 from = ToBullet(origin);
  broadphase.rayTest(from, ToBullet(origin + unit * std::min(maxDistance, kFar)), callback, -grow,
                     grow);
  if (all) {
    std::sort(all->begin(), all->end(), [&](const RaycastHit& a, const RaycastHit& b) {
      return a.distance != b.distance ? a.distance < b.distance
                                      : callback.serial(a) < callback.serial(b);
    });
  }
  return callback.best;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  auto best = impl_->Cast(origin, direction, 0.f, maxDistance, layerMask, triggers, nullptr);
  if (best && hit) *hit = *best;
  return best.has_value();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> all;
  impl_->Cast(origin, direction, 0.f, maxDistance, layerMask, triggers, &all);
  return all;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
  auto best = impl_->Cast(origin, direction, radius, maxDistance, layerMask, triggers, nullptr);
  if (best && hit) *hit = *best;
  return best.has_value();
}

namespace {

struct OverlapCollector : btBroadphaseAabbCallback {
  explicit OverlapCollector(PhysicsWorld::Impl& impl) : impl(impl) {}
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(&impl.ProxyAt(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    return true;
  }
  PhysicsWorld::Impl& impl;
  std::vector<const ColliderProxy*> found;
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    found = true;
    return 0;
  }
};

}  // namespace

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
  impl_->broadphase.aabbTest(center - grow, center + grow, candidates);
  std::sort(candidates.found.begin(), candidates.found.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
  std::optional<btCollisionObject> probe;
  btSphereShape probeShape(std::max(radius, 1e-4f));
  for (const ColliderProxy* candidate : candidates.found) {
    if (!candidate->collider || !impl_->PassesFilter(*candidate, layerMask, triggers)) continue;
    bool touches;
    if (candidate->shape.kind == ColliderShape::Mesh) {
      if (!probe) {
        probe.emplace();
        probe->setCollisionShape(&probeShape);
        probe->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), center));
      }
      AnyContact contact;
      impl_->collisionWorld.contactPairTest(&*probe, candidate->object.get(), contact);
      touches = contact.found;
    } else {
      touches = physics::DistanceToShape(position, candidate->shape) <= radius;
    }
    if (!touches) continue;
    out.push_back(candidate->collider);
    if (firstOnly) break;
  }
  return out;
}

}  // namespace engine
