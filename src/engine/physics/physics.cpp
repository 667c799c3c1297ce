/*
 * Static entry points to the physics of whichever world is current: a query fetches that world's
 * PhysicsWorld and forwards its arguments, and keeps no state of its own. The two settings are
 * static, so all worlds share them.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::queriesHitTriggers = true;
Vector3 Physics::gravity{0.f, -9.81f, 0.f};

namespace {
// Looked up on each call rather than cached, so queries follow a change of the current world.
PhysicsWorld& Current() { return World::current().service<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // The null hit pointer marks a caller that wants just the yes or no.
  return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return Current().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  // One collider is enough to answer, so firstOnly is true here, while OverlapSphere passes false
  // to get the whole list.
  return !Current().OverlapSphere(position, radius, layerMask, triggers, true).empty();
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius,
                                              int layerMask, QueryTriggerInteraction triggers) {
  return Current().OverlapSphere(position, radius, layerMask, triggers, false);
}

}  // namespace engine
