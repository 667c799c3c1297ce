/*
 * Pauses and resumes a round, leaves it, and flips the saved haptics setting. Pause and resume are
 * mirror images over the same three things: the paused flag, the time scale and the settings
 * screen. The haptics button writes the saved record, and UIButtonHaptic reads that record every
 * frame, so the two need no direct link.
 */
#include "game/meta/button_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/database.h"
#include "game/core/enums.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/meta/children_by_name.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr int kOnLook = 0;
constexpr int kOffLook = 1;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Points into the manager's own data, so writing through it changes the live record. It is null
// while there is no manager or no loaded data, and callers must test for that.
GameData* SavedRecord() {
  GameManager* manager = GameManager::ExistingInstance();
  return manager && manager->Data ? &*manager->Data : nullptr;
}

}  // namespace

ENGINE_COMPONENT(ButtonSettings) {
  t.field("hapticManager", &ButtonSettings::hapticManager)
      .method("PauseGame", &ButtonSettings::PauseGame)
      .method("ResumeGame", &ButtonSettings::ResumeGame)
      .method("BackToMenu", &ButtonSettings::BackToMenu)
      .method("ToggleHaptic", &ButtonSettings::ToggleHaptic);
}
ENGINE_COMPONENT(UIButtonHaptic) {}

void ButtonSettings::PauseGame() {
  PlayButtonSound();
  LevelManager::isGamePaused = true;
  engine::Time::SetTimeScale(0.f);
  SetShown(UIController::settingUIStatic, true);
}

void ButtonSettings::ResumeGame() {
  PlayButtonSound();
  LevelManager::isGamePaused = false;
  engine::Time::SetTimeScale(1.f);
  SetShown(UIController::settingUIStatic, false);
}

void ButtonSettings::BackToMenu() {
  PlayButtonSound();
  // The restart is requested before the scene change, while the round's scene is still the current
  // one.
  LevelsManager::LevelRestart();
  engine::SceneManager::LoadScene(static_cast<int>(SCENE_INDEX::Splash));
}

void ButtonSettings::ToggleHaptic() {
  PlayButtonSound();
  GameData* record = SavedRecord();
  if (!record) return;
  // Only 0 turns to 1; any other value becomes 0, so the setting is 0 or 1 after a toggle. Saving
  // at once keeps the choice if the game is closed.
  record->Setting.Haptic = record->Setting.Haptic == 0 ? 1 : 0;
  Database::SaveData();
}

void UIButtonHaptic::Update() {
  const GameData* record = SavedRecord();
  if (!record) return;
  if (record->Setting.Haptic == 1) {
    ShowChildHideChild(transform(), kOnLook, kOffLook);
  } else if (record->Setting.Haptic == 0) {
    // A value other than 0 or 1 leaves the look as it was.
    ShowChildHideChild(transform(), kOffLook, kOnLook);
  }
}

}  // namespace game
