/*
 * Switches the player's slow state on trigger contact, checking the shared Player::isSlowed before
 * each change.
 */
#include "game/hazards/slow_base.h"

#include "engine/core/type_registry.h"
#include "game/hazards/effects.h"
#include "game/hazards/touch.h"
#include "game/levels/levels_manager.h"
#include "game/player/player.h"

namespace game {

ENGINE_COMPONENT(SlowBase) {}

void SlowBase::OnTriggerEnter(engine::Collider& other) {
  // Decided before the player test, so other characters splash too.
  if (IsCharacter(other.gameObject()) || IsPlayer(other)) PlayEffectsBelow(gameObject());
  if (!IsPlayer(other)) return;
  if (LevelsManager::isPlayerHider && !Player::isSlowed) Player::ActiveSlow();
}

void SlowBase::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (LevelsManager::isPlayerHider && Player::isSlowed) Player::DeactiveSlow();
}

void SlowBase::OnDisable() {
  // The role is not tested, so a slow is lifted even if the role has changed since it began.
  if (Player::isSlowed) Player::DeactiveSlow();
}

}  // namespace game
