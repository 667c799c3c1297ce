#pragma once
// Scene queries against the current world's colliders, and the switches that shape them.
// Colliders are where their objects are at the moment of the query.
#include <limits>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/physics/collision.h"

namespace engine {

class Collider;
class GameObject;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = LayerMask::kIgnoreRaycast;
  static constexpr int AllLayers = LayerMask::kEverything;
  static constexpr int DefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Whether queries report trigger volumes when they do not say (QueryTriggerInteraction::UseGlobal).
  static bool queriesHitTriggers;
  static Vector3 gravity;

  // The nearest hit along the ray. A collider the ray starts inside is not hit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first collider a sphere moved along the ray touches; colliders it starts in are skipped.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance = Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius,
                          int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching the sphere, in a stable order.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

namespace physics {

// World-space triangle soup (three vertices per triangle) of every enabled, solid collider
// under `root` (included) that stays put: none with a non-kinematic Rigidbody and no character
// mover. Navigation builds its mesh from this.
std::vector<Vector3> CollectStaticSolidTriangles(const GameObject& root);

}  // namespace physics
}  // namespace engine
