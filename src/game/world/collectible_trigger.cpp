/*
 * Runs the life of a pick-up from enabling to collection and back. OnEnable gathers the renderers
 * under child 0; the player's entry hides them, starts the effect and calls the subclass's
 * Collected; the player's exit switches the object off, and OnDisable then undoes all of it.
 * isCollected ties these steps together.
 */
#include "game/world/collectible_trigger.h"

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/world/vfx_controller.h"

namespace game {
namespace {

constexpr int kModelChild = 0;
constexpr float kEffectDrop = 0.75f;  // the effect starts this far below the pick-up's origin
constexpr std::string_view kPlayerWord = "Player";
constexpr std::string_view kEffectWord = "CollectCoin";

bool IsPlayer(const engine::Collider& other) {
  return other.gameObject().name.find(kPlayerWord) != std::string::npos;
}

}  // namespace

void CollectibleTrigger::OnEnable() {
  isCollected = false;
  meshRenderer = nullptr;
  // The list is rebuilt on each enabling, so it must be emptied first or the parts would pile up.
  modelParts_.clear();
  if (transform().childCount() <= kModelChild) return;
  const engine::GameObject& model = transform().GetChild(kModelChild)->gameObject();
  meshRenderer = model.GetComponent<engine::Renderer>();
  for (engine::Renderer* part : model.GetComponentsInChildren<engine::Renderer>(true)) modelParts_.emplace_back(part);
}

void CollectibleTrigger::ShowModel(bool shown) {
  for (const engine::Ref<engine::Renderer>& part : modelParts_) {
    if (engine::Renderer* renderer = part.get()) renderer->SetEnabled(shown);
  }
}

void CollectibleTrigger::OnDisable() {
  ShowModel(true);
  isCollected = false;
  // The effects it made are its children named after the coin effect.
  std::vector<engine::GameObject*> effects;
  for (engine::Transform* child : transform().children()) {
    if (child->gameObject().name.find(kEffectWord) != std::string::npos) effects.push_back(&child->gameObject());
  }
  for (engine::GameObject* effect : effects) world().Destroy(*effect);
  Restored();
}

void CollectibleTrigger::OnTriggerEnter(engine::Collider& other) {
  if (isCollected || !IsPlayer(other)) return;
  // Set before anything else happens, so a second player collider entering can't collect it again.
  isCollected = true;
  ShowModel(false);
  PlayCollectEffect();
  Collected();
}

void CollectibleTrigger::OnTriggerExit(engine::Collider& other) {
  // A pick-up that hasn't been collected stays on when the player leaves.
  if (isCollected && IsPlayer(other)) gameObject().SetActive(false);
}

void CollectibleTrigger::PlayCollectEffect() {
  const engine::GameObject* effect = VFXController::collectCoin1EffectStatic.get();
  // Without an effect to copy, only the visuals are skipped; OnTriggerEnter still goes on to
  // Collected.
  if (!effect) return;
  const engine::Vector3 at = transform().position() - engine::Vector3(0.f, kEffectDrop, 0.f);
  // Made as a child so that OnDisable can find it by name and remove it. With the pick-up at y = 2
  // it starts at y = 1.25.
  engine::Instantiate(*effect, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f), &transform());
}

}  // namespace game
