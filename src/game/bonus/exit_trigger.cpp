/*
 * Turns the player's collision into the flag that BonusLevelTimer::Update polls, then destroys the
 * exit object.
 */
#include "game/bonus/exit_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/bonus/bonus_level_manager.h"

namespace game {

ENGINE_COMPONENT(ExitTrigger) {}

void ExitTrigger::OnCollisionEnter(const engine::Collision& collision) {
  // A case-sensitive substring match: "Player(Clone)" counts, "player" does not.
  if (!collision.collider || collision.collider->gameObject().name.find(kPlayerWord) == std::string::npos) return;
  engine::log::Info("Bonus run: the player reached the exit");
  BonusLevelManager::didPlayerGotToTheExit = true;
  engine::Destroy(gameObject());
}

}  // namespace game
