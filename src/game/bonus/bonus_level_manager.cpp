#include "game/bonus/bonus_level_manager.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(BonusLevelManager) {}
ENGINE_STATICS(BonusLevelManager);

void BonusLevelManager::ResetStatics() { isGameStarted = false; }

}  // namespace game
