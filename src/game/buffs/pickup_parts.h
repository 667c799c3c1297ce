#pragma once
// What every power-up pick-up does the same way: it spins about the world's vertical axis,
// reacts to the player's collider only, and hides or removes its visible item.
#include "engine/core/handle.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game::pickup {

// A collider of the player: its object's name contains "Player".
bool IsPlayer(const engine::Collider& other);
void Spin(engine::Transform& pickup, float degrees);
void SetChildrenActive(engine::Transform& pickup, bool on);
void DestroyChildren(engine::Transform& pickup);
// The pick-up's own mesh renderer, when it has one.
void HideOwnRenderer(engine::GameObject& pickup);
// The soft-impact pulse of a pick-up taken.
void PickUpHaptic();

}  // namespace game::pickup
