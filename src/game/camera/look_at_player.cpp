/*
 * Fetches Player::Instance anew on each update; while there is no player the object keeps its last
 * rotation.
 */
#include "game/camera/look_at_player.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/player/player.h"

namespace game {

ENGINE_COMPONENT(LookAtPlayer) {}

void LookAtPlayer::Update() {
  if (const Player* player = Player::Instance.get()) transform().LookAt(player->transform());
}

}  // namespace game
