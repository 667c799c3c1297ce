#pragma once
// Base of every collider: a solid or trigger shape attached to an object, on that object's
// layer. The physics world keeps a broadphase entry per enabled collider and moves it with the
// object's transform before every query. Dimensions (size, radius...) set in the frame the
// collider is added count at once; later edits count from the next physics step.
#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  // A trigger reports overlaps instead of blocking.
  bool isTrigger = false;

  virtual ColliderShape shape() const = 0;
  int layer() const;
  // The body that moves this collider: a Rigidbody on its object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  // Where the collider is now, as a world-space box.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() = default;
  // A copy is a new collider: it shares the fields, not the original's place in the world.
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

 private:
  friend class PhysicsWorld;
  int proxy_ = -1;  // slot in the physics world while registered
};

}  // namespace engine
