/*
 * Bridges the result screens to the level manager, the wallet counter and the UI controller, doing
 * without whichever of the round state, menu or mask is absent.
 */
#include "game/meta/round_exit.h"

#include "engine/core/game_object.h"
#include "game/levels/level_manager.h"
#include "game/ui/ui_controller.h"
#include "game/world/gold_collected_show.h"

namespace game {
namespace {

constexpr int kDefaultMinGoldReward = 50;

}  // namespace

int MinGoldReward() {
  const LevelManager* round = LevelManager::Instance.get();
  return round ? round->minGoldReward : kDefaultMinGoldReward;
}

void AddGold(int amount) { GoldCollectedShow::AddToWallet(amount); }

void ShowMainMenuHideMask() {
  // Each is checked on its own, so a missing menu still lets the mask go.
  if (UIController::mainMenuUIStatic) UIController::mainMenuUIStatic->SetActive(true);
  if (UIController::maskStatic) UIController::maskStatic->SetActive(false);
}

}  // namespace game
