#pragma once
// The analytic collider shapes. Dimensions are in the object's local space and scale with it.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{0.f};
  Vector3 size{1.f};
  ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  Vector3 center{0.f};
  float radius = 0.5f;
  ColliderShape shape() const override { return ColliderShape::Sphere; }
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;  // end to end, including both caps
  int direction = 1;   // the local axis the capsule runs along: 0 x, 1 y, 2 z
  ColliderShape shape() const override { return ColliderShape::Capsule; }
};

}  // namespace engine
