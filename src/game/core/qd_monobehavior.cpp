/*
 * Fetches each manager on first use and keeps the reference, asking again whenever the kept one is
 * empty.
 */
#include "game/core/qd_monobehavior.h"

#include "engine/core/type_registry.h"
#include "game/core/config_manager.h"
#include "game/core/game_manager.h"

namespace game {

ENGINE_COMPONENT(QdMonobehavior) {}

GameManager* QdMonobehavior::GM() {
  if (!gameManager) gameManager = GameManager::Instance();
  return gameManager.get();
}

ConfigManager* QdMonobehavior::Cfg() {
  if (!cfg) cfg = ConfigManager::Instance();
  return cfg.get();
}

}  // namespace game
