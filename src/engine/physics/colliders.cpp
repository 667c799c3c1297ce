// The collider components: their place in the physics world follows their enabled state.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine {

int Collider::layer() const { return gameObject().layer; }

// Null when no body is found on the object or above it, so callers have to test the result.
Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const { return world().service<PhysicsWorld>().BoundsOf(*this); }

void Collider::OnEnable() { world().service<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  // findService may return null, for which the unregister is skipped; OnEnable uses service
  // because it cannot do without the physics world.
  if (auto* physics = world().findService<PhysicsWorld>()) physics->Unregister(*this);
}

// A collider disabled before it is destroyed gets to Unregister a second time through here, so
// that call has to accept one already taken out.
void Collider::OnDestroy() { OnDisable(); }

// Collider proxies hold a pointer to the body that carries them, so the world is told whenever a
// body comes or goes. Enabling and disabling make the same call, which does not say which of the
// two happened.
void Rigidbody::OnEnable() {
  world().service<PhysicsWorld>().BodyChanged(*this);
}

void Rigidbody::OnDisable() {
  if (auto* physics = world().findService<PhysicsWorld>()) physics->BodyChanged(*this);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  // Leaves the stored flags and velocity alone, so isGrounded() still answers for the last real
  // move although this call returns None.
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  return world().service<PhysicsWorld>().MoveCharacter(*this, motion);
}

ENGINE_COMPONENT(Collider) { t.field("isTrigger", &Collider::isTrigger); }

ENGINE_COMPONENT(BoxCollider) {
  t.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ENGINE_COMPONENT(SphereCollider) {
  t.base<Collider>()
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
}

ENGINE_COMPONENT(CapsuleCollider) {
  t.base<Collider>()
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .customField<int>("direction", &CapsuleCollider::direction,
                        [](int& value, const nlohmann::json& json) -> std::string {
                          // The type test comes first because get<int>() throws on a string or an
                          // object. A float such as 1.0 is refused too.
                          if (!json.is_number_integer() || json.get<int>() < 0 ||
                              json.get<int>() > 2) {
                            return "expected 0, 1 or 2 (the x, y or z axis)";
                          }
                          // Written only after the checks, so a refused value leaves the old axis
                          // in place; the empty string reports success.
                          value = json.get<int>();
                          return "";
                        });
}

ENGINE_COMPONENT(Rigidbody) {
  t.field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity)
      .field("velocity", &Rigidbody::velocity);
}

// The flags and velocity of the last move are left out, being results of Move and not settings.
ENGINE_COMPONENT(CharacterController) {
  t.base<Collider>()
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("center", &CharacterController::center)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("skinWidth", &CharacterController::skinWidth)
      .field("minMoveDistance", &CharacterController::minMoveDistance);
}

}  // namespace engine
