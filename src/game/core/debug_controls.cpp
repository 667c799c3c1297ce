/*
 * Button handlers that change saved or running state for testing, registered by name so scenes can
 * bind to them. Each handler here first asks DevelopmentRun and returns when it refuses. The reset
 * handlers then write preference keys and save once at the end, while StartGame loads a scene and
 * UnlockGift sets a static time.
 */
#include "game/core/debug_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/core/enums.h"
#include "game/core/stored_prefs.h"
#include "game/meta/gift/gift_timer.h"
#include "game/services/sfx_manager.h"

namespace game {
namespace {

// Passes only when the input layer reports development shortcuts as on. Otherwise the warning
// names the control, so a press that does nothing can be traced in the log.
bool DevelopmentRun(const char* control) {
  if (engine::Input::devShortcuts()) return true;
  engine::log::Warning(std::string(control) + " is a development control; it acts only with --dev");
  return false;
}

// Every child's ownership key gets `value(child name)`.
template <class Value>
void WriteChildItems(const engine::Ref<engine::GameObject>& parent, Value value) {
  // An empty parent reference leaves the store untouched, without even a save.
  if (!parent) return;
  for (const engine::Transform* child : parent->transform().children()) {
    // The child's object name is part of its storage key, so renaming a skin or pet in the scene
    // detaches it from its saved ownership.
    const std::string& name = child->gameObject().name;
    StoredPrefs::Write(Keys::ItemOwnership(name), value(name));
  }
  StoredPrefs::Save();
}

constexpr const char* kButtonSound = "KLV_SFXButtonTrue";

}  // namespace

ENGINE_COMPONENT(ExperimentButton) {
  t.method("ResetLevelOnPlayerRefs", &ExperimentButton::ResetLevelOnPlayerRefs)
      .method("ChangeLightMode", &ExperimentButton::ChangeLightMode);
}
ENGINE_COMPONENT(ButtonResetGold) {
  t.method("ResetGoldCollected", &ButtonResetGold::ResetGoldCollected);
}
ENGINE_COMPONENT(ButtonExperiment) {
  t.field("hiderModel", &ButtonExperiment::hiderModel)
      .field("petModel", &ButtonExperiment::petModel)
      .method("StartGame", &ButtonExperiment::StartGame)
      .method("ResetSkin", &ButtonExperiment::ResetSkin)
      .method("ResetPet", &ButtonExperiment::ResetPet)
      .method("UnlockGift", &ButtonExperiment::UnlockGift);
}

void ExperimentButton::ResetLevelOnPlayerRefs() {
  if (!DevelopmentRun("ExperimentButton.ResetLevelOnPlayerRefs")) return;
  // Two keys describe the level, one as text and one as the number to show, so they are reset
  // together.
  StoredPrefs::Write(Keys::CurrentLevel, "LEVEL 1");
  StoredPrefs::Write(Keys::CurrentLevelToShow, 1);
  StoredPrefs::Save();
}

void ButtonResetGold::ResetGoldCollected() {
  if (!DevelopmentRun("ButtonResetGold.ResetGoldCollected")) return;
  StoredPrefs::Write(Keys::CurrentGoldCollected, 0);
  StoredPrefs::Save();
}

void ButtonExperiment::StartGame() {
  if (!DevelopmentRun("ButtonExperiment.StartGame")) return;
  engine::SceneManager::LoadScene(static_cast<int>(SCENE_INDEX::Splash));
}

void ButtonExperiment::ResetSkin() {
  if (!DevelopmentRun("ButtonExperiment.ResetSkin")) return;
  SFXManager::Play(kButtonSound);
  WriteChildItems(hiderModel, [](const std::string& name) {
    return name == Keys::SkinHiderBase.text ? 1 : 0;
  });
}

void ButtonExperiment::ResetPet() {
  if (!DevelopmentRun("ButtonExperiment.ResetPet")) return;
  SFXManager::Play(kButtonSound);
  WriteChildItems(petModel, [](const std::string&) { return 0; });
}

void ButtonExperiment::UnlockGift() {
  if (!DevelopmentRun("ButtonExperiment.UnlockGift")) return;
  // Moves the due time to the present instead of granting anything here. The change goes into a
  // static member, and this handler saves nothing.
  GiftTimer::timeToEarnGift = engine::DateTime::Now();
}

}  // namespace game
