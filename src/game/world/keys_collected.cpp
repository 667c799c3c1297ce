/*
 * Holds the number of keys the player has and draws it as filled and empty slots. The static
 * functions change the shared count and save it at once; they don't touch the slots. A component
 * on screen notices the change in Update by comparing the count with shownCount_, and redraws.
 * OnEnable loads the count from the store, and OnDisable blanks the slots for the next time.
 */
#include "game/world/keys_collected.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/core/stored_prefs.h"

namespace game {
namespace {

constexpr int kFilledKey = 0;
constexpr int kEmptyKey = 1;

void SetImage(engine::GameObject& slot, int child, bool on) {
  // A slot without that child is left as it is.
  if (child < slot.transform().childCount()) slot.transform().GetChild(child)->gameObject().SetActive(on);
}

bool ImageShown(const engine::GameObject& slot, int child) {
  return child < slot.transform().childCount() && slot.transform().GetChild(child)->gameObject().activeSelf();
}

}  // namespace

ENGINE_COMPONENT(KeysCollected) { t.field("keysList", &KeysCollected::keysList); }
ENGINE_STATICS(KeysCollected);

void KeysCollected::ResetStatics() { numberOfKeysCollected = 0; }

void KeysCollected::Store() {
  StoredPrefs::Write(Keys::numberOfKeysCollected, numberOfKeysCollected);
  StoredPrefs::Save();
}

void KeysCollected::CollectKey() {
  // At the limit nothing changes, so nothing is written either; the other three changes return
  // early in the same way.
  if (numberOfKeysCollected >= kMaxKeys) return;
  ++numberOfKeysCollected;
  Store();
}

void KeysCollected::CollectAllKey() {
  if (numberOfKeysCollected >= kMaxKeys) return;
  numberOfKeysCollected = kMaxKeys;
  Store();
}

void KeysCollected::UncollectKey() {
  if (numberOfKeysCollected <= 0) return;
  --numberOfKeysCollected;
  Store();
}

void KeysCollected::UncollectAllKey() {
  if (numberOfKeysCollected <= 0) return;
  numberOfKeysCollected = 0;
  Store();
}

void KeysCollected::OnEnable() {
  numberOfKeysCollected = StoredPrefs::Read(Keys::numberOfKeysCollected);
  // More keys stored than slots shown: the display fills every slot (the store keeps its count).
  numberOfKeysCollected = std::min(numberOfKeysCollected, static_cast<int>(keysList.size()));
  // This pass only switches filled images on; it relies on OnDisable having switched both images
  // of every slot off.
  for (int i = 0; i < numberOfKeysCollected; ++i) {
    if (engine::GameObject* slot = keysList[i].get()) SetImage(*slot, kFilledKey, true);
  }
  for (const engine::Ref<engine::GameObject>& slot : keysList) {
    // With two keys and three slots, slots 0 and 1 are already filled, so only slot 2 gets its
    // empty image.
    if (slot && !ImageShown(*slot, kFilledKey)) SetImage(*slot, kEmptyKey, true);
  }
  shownCount_ = numberOfKeysCollected;
}

// A key picked up (or a box opened) while the slots are on screen shows at once.
void KeysCollected::Redraw() {
  // The cap is kept in a local, so drawing doesn't alter the shared count.
  const int filled = std::min(numberOfKeysCollected, static_cast<int>(keysList.size()));
  for (int i = 0; i < static_cast<int>(keysList.size()); ++i) {
    engine::GameObject* slot = keysList[i].get();
    if (!slot) continue;
    // Both images are set for each slot, so the same loop serves a count that went up or down.
    SetImage(*slot, kFilledKey, i < filled);
    SetImage(*slot, kEmptyKey, i >= filled);
  }
  // The uncapped count is recorded because Update compares against that; recording the capped one
  // would cause a redraw every frame when there are more keys than slots.
  shownCount_ = numberOfKeysCollected;
}

void KeysCollected::OnDisable() {
  for (const engine::Ref<engine::GameObject>& slot : keysList) {
    if (!slot) continue;
    SetImage(*slot, kFilledKey, false);
    SetImage(*slot, kEmptyKey, false);
  }
}

void KeysCollected::Update() {
  // Comes before the shortcut check, so the slots follow the count with shortcuts off as well. A
  // change made by a shortcut below is drawn on the next update.
  if (shownCount_ != numberOfKeysCollected) Redraw();
  if (!engine::Input::devShortcuts()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::T)) {
    // Goes through the normal function, so the limit and the saving apply here too; the log line
    // is written even when the count didn't change.
    CollectKey();
    engine::log::Info("keys held: " + std::to_string(numberOfKeysCollected));
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::G)) {
    UncollectKey();
    engine::log::Info("keys held: " + std::to_string(numberOfKeysCollected));
  }
}

}  // namespace game
