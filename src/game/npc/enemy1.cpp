/*
 * Steers a navigation agent each frame towards a randomly drawn target, then towards the player
 * when that one is within reach.
 */
#include "game/npc/enemy1.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"

namespace game {

ENGINE_COMPONENT(Enemy1) {
  t.field("player", &Enemy1::player)
      .field("distanceToChasePlayer", &Enemy1::distanceToChasePlayer)
      .field("targets", &Enemy1::targets)
      .field("agent", &Enemy1::agent)
      .field("timeToChangeTarget", &Enemy1::timeToChangeTarget);
}

// A full timer opens the gate on the first Update, with no initial wait.
void Enemy1::OnEnable() { changeTimer = timeToChangeTarget; }

void Enemy1::Update() {
  if (!agent) return;
  changeTimer += world().time().deltaTime;
  if (changeTimer >= timeToChangeTarget && !targets.empty()) {
    const auto& chosen = targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))];
    if (chosen) agent->SetDestination(chosen->transform().position());
  }
  // This test runs last so that a near player's position replaces the target set above in the same
  // frame.
  if (player && glm::length(player->transform().position() - transform().position()) <= distanceToChasePlayer) {
    agent->SetDestination(player->transform().position());
  }
}

}  // namespace game
