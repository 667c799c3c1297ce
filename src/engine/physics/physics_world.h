#pragma once
// The world's physics: a broadphase entry per enabled collider, kept where its object is,
// the queries over them, the character mover's sweeps, dynamic bodies and the trigger and
// collision events, delivered at the frame's physics step. One per World
// (`world.service<PhysicsWorld>()`); Bullet stays behind this header.
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/bounds.h"
#include "engine/physics/collision.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;
struct DebugLine;

class PhysicsWorld : public Service {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& of(World& world) { return world.service<PhysicsWorld>(); }

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
               float maxDistance, int layerMask, QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                  RaycastHit* hit, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                       QueryTriggerInteraction triggers, bool firstOnly);

  // The frame's physics step: dynamic bodies fall, then trigger and collision events go out.
  void Step(float deltaSeconds);
  CollisionFlags MoveCharacter(CharacterController& controller, const Vector3& motion);
  std::vector<DebugLine> Outlines();
  // Where a collider is now (its broadphase box), syncing it first.
  Bounds BoundsOf(const Collider& collider);

  // Bookkeeping from the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void BodyChanged(Rigidbody& body);

  // The Bullet side, for the tests and benchmarks that compare with it.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
