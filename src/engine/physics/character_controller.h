#pragma once
// The character mover: a vertical capsule moved by a displacement per call. It slides along
// solid colliders, climbs steps up to `stepOffset` and walks up slopes up to `slopeLimit`.
// While disabled it does not move.
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine {

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  Vector3 center{0.f};
  float slopeLimit = 45.f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  ColliderShape shape() const override { return ColliderShape::Capsule; }

  // Moves the object by `motion` (world space) as far as the colliders let it.
  CollisionFlags Move(const Vector3& motion);
  bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // The velocity of the last move (distance actually moved over the frame time).
  Vector3 velocity() const { return velocity_; }

  CharacterController() = default;
  // Prefab instances are copies; a copy reports the original's last move until its own first.
  CharacterController(const CharacterController& other) = default;

 private:
  friend class PhysicsWorld;
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_{0.f};
};

}  // namespace engine
