#include "game/bonus/ui_meter_reward.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_level_manager.h"

namespace game {

ENGINE_COMPONENT(UIMeterReward) {}

void UIMeterReward::Start() {
  goldReward = GetComponent<engine::Text>();
  Show();
}

void UIMeterReward::Update() { Show(); }

void UIMeterReward::Show() {
  // Written only when the amount changed: the text is laid out again on every change.
  if (!goldReward || (shownGold && *shownGold == BonusLevelManager::goldCollected)) return;
  shownGold = BonusLevelManager::goldCollected;
  goldReward->text = "+ " + std::to_string(*shownGold) + " GOLDS";
}

}  // namespace game
