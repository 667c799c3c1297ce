/*
 * Works out the player's side of the floor every frame and uses the latest result when the player
 * steps on. The two floor types share all of this code and differ only in the three Player
 * functions they hand to the base constructor.
 */
#include "game/hazards/slip_object.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/hazards/touch.h"
#include "game/player/player.h"

namespace game {
namespace {

// A floor turned by a quarter measures a player straight ahead a hair off its axis; that
// rounding is no side.
constexpr float kInLine = 1e-4f;

float Side(float value) { return value > kInLine ? 1.f : value < -kInLine ? -1.f : 0.f; }

}  // namespace

ENGINE_COMPONENT(SlipObject) {}
ENGINE_COMPONENT(SlipObjectVertical) {}

SlipObject::SlipObject() : SlipFloor({&Player::SlipIncrease, &Player::SlipDecrease, &Player::LockSlip}) {}

SlipObjectVertical::SlipObjectVertical()
    : SlipFloor({&Player::SlipVerticalDecrease, &Player::SlipVerticalIncrease, &Player::LockSlipVertical}) {}

void SlipFloor::OnEnable() { target = engine::GameObject::Find(kPlayerWord); }

void SlipFloor::Update() {
  const engine::GameObject* player = target.get();
  if (!player) return;
  const engine::Transform& self = transform();
  const engine::Vector3 offset = player->transform().position() - self.position();
  // With forward (0,0,1), up (0,1,0) and the player at offset (2,0,0), the cross product is
  // (0,2,0) and its dot with up is 2, so dirNum becomes +1.
  dirNum = Side(glm::dot(glm::cross(self.forward(), offset), self.up()));
}

void SlipFloor::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // A dirNum of 0 starts neither push, yet stepping off still calls leave.
  if (dirNum > 0.f) pushes_.rightHandSide();
  if (dirNum < 0.f) pushes_.leftHandSide();
}

void SlipFloor::OnTriggerExit(engine::Collider& other) {
  if (IsPlayer(other)) pushes_.leave();
}

}  // namespace game
