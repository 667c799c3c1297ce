#include "game/meta/round_exit.h"

#include "engine/core/game_object.h"
#include "game/core/stored_prefs.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr int kDefaultMinGoldReward = 50;

}  // namespace

int MinGoldReward() { return kDefaultMinGoldReward; }

void AddGold(int amount) {
  StoredPrefs::Write(Keys::CurrentGoldCollected, StoredPrefs::Read(Keys::CurrentGoldCollected) + amount);
}

void ShowMainMenuHideMask() {
  if (UIController::mainMenuUIStatic) UIController::mainMenuUIStatic->SetActive(true);
  if (UIController::maskStatic) UIController::maskStatic->SetActive(false);
}

}  // namespace game
