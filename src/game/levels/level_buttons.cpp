/*
 * Turns button presses into level changes: the registered methods forward to static requests, so
 * callers without a button take the same path. Both requests make the same two LevelsManager calls
 * first and differ only in the third.
 */
#include "game/levels/level_buttons.h"

#include "engine/core/type_registry.h"
#include "game/levels/levels_manager.h"

namespace game {

ENGINE_COMPONENT(NextButton) { t.method("GoToNextLevel", &NextButton::GoToNextLevel); }
ENGINE_COMPONENT(RestartButton) { t.method("RestartGame", &RestartButton::RestartGame); }

void NextButton::GoToNextLevel() { RequestNextLevel(); }

void NextButton::RequestNextLevel() {
  LevelsManager::LevelRestart();
  LevelsManager::ActivateResetLevelManager();
  LevelsManager::UnlockNextLevel();
}

void RestartButton::RestartGame() { RequestRestart(); }

void RestartButton::RequestRestart() {
  LevelsManager::LevelRestart();
  LevelsManager::ActivateResetLevelManager();
  LevelsManager::ActivateResetLevel();
}

}  // namespace game
