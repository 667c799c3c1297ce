/*
 * Small stateless helpers that pick-ups call from their trigger and update callbacks to recognise
 * the player, turn, hide their item and pulse the device.
 */
#include "game/buffs/pickup_parts.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/services/qd_vibrate.h"

namespace game::pickup {
namespace {

constexpr const char* kPlayerWord = "Player";
constexpr int kSoftImpactHaptic = 8;

}  // namespace

bool IsPlayer(const engine::Collider& other) {
  // A case-sensitive match anywhere in the name: "Player(Clone)" counts, "player" does not.
  // Renaming the player's collider object can stop pick-ups from working.
  return other.gameObject().name.find(kPlayerWord) != std::string::npos;
}

void Spin(engine::Transform& pickup, float degrees) {
  // World space keeps the turn about the vertical even for a tilted pick-up. The angle is applied
  // per call, so any scaling by frame time is up to the caller.
  pickup.Rotate(engine::Vector3(0.f, 1.f, 0.f), degrees, engine::Space::World);
}

void SetChildrenActive(engine::Transform& pickup, bool on) {
  // Copied first: a child's own callbacks may change the list.
  const std::vector<engine::Transform*> children = pickup.children();
  for (engine::Transform* child : children) child->gameObject().SetActive(on);
}

void DestroyChildren(engine::Transform& pickup) {
  for (engine::Transform* child : pickup.children()) engine::Destroy(child->gameObject());
}

void HideOwnRenderer(engine::GameObject& pickup) {
  if (auto* renderer = pickup.GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void PickUpHaptic() { QdVibrate::Haptic(kSoftImpactHaptic); }

}  // namespace game::pickup
