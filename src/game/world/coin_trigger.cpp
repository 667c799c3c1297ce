/*
 * Rewards a coin pick-up with gold, a sound and a haptic tap; the base class calls Collected only
 * once until the coin is next switched off or on.
 */
#include "game/world/coin_trigger.h"

#include "engine/core/type_registry.h"
#include "game/levels/level_manager.h"
#include "game/services/qd_vibrate.h"
#include "game/services/sfx_manager.h"

namespace game {
namespace {

constexpr int kCoinGold = 1;
constexpr int kRigidImpact = 7;
constexpr const char* kCollectSound = "KLV_SFXCollectCoin";

}  // namespace

ENGINE_COMPONENT(CoinTrigger) {}

void CoinTrigger::Collected() {
  LevelManager::UpdateGold(kCoinGold);
  SFXManager::Play(kCollectSound);
  QdVibrate::Haptic(kRigidImpact);
}

}  // namespace game
