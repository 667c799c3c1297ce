/*
 * Handles what is special to a key on pick-up: its glow, the sound, the held-key count and the
 * banner.
 */
#include "game/world/key_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/services/sfx_manager.h"
#include "game/ui/ui_controller.h"
#include "game/world/keys_collected.h"

namespace game {
namespace {

constexpr int kGlowChild = 1;
constexpr const char* kCollectSound = "KLV_SFXCollectCoin";

void SetGlow(engine::Transform& key, bool on) {
  if (key.childCount() > kGlowChild) key.GetChild(kGlowChild)->gameObject().SetActive(on);
}

}  // namespace

ENGINE_COMPONENT(KeyTrigger) {}

void KeyTrigger::Collected() {
  // The glow is child 1, outside the child 0 parts the base class hides, so it is switched here
  // and in Restored.
  SetGlow(transform(), false);
  SFXManager::Play(kCollectSound);
  // Counted before the banner is shown, so slots coming on with it read the new number.
  KeysCollected::CollectKey();
  UIController::ActivateKeysCollectedUI();
}

void KeyTrigger::Restored() { SetGlow(transform(), true); }

}  // namespace game
