#pragma once
// What queries and contact events report.
#include "engine/math/types.h"

namespace engine {

class Collider;
class Rigidbody;

// Which sides of a character mover touched something during its last move.
enum class CollisionFlags : int {
  None = 0,
  Sides = 1,
  Above = 2,
  Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags flags) { return flags != CollisionFlags::None; }

// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction : int {
  UseGlobal = 0,  // follow Physics::queriesHitTriggers
  Ignore = 1,
  Collide = 2,
};

// A solid contact as one side sees it: `collider` is the other side.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other side's body, if any
  Vector3 point{0.f};              // a contact point in world space
  Vector3 normal{0.f};             // points from the other side towards this one
  Vector3 relativeVelocity{0.f};   // this side's velocity minus the other's
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;
};

}  // namespace engine
