#include "game/bonus/bonus_level_manager.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "game/core/stored_prefs.h"

namespace game {

ENGINE_COMPONENT(BonusLevelManager) {}
ENGINE_STATICS(BonusLevelManager);

void BonusLevelManager::ResetStatics() {
  isGameStarted = false;
  goldCollected = 0;
}

void BonusLevelManager::UpdateGold(int amount) {
  StoredPrefs::Write(Keys::CurrentGoldCollected, StoredPrefs::Read(Keys::CurrentGoldCollected) + amount);
}

}  // namespace game
