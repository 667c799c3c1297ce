/*
 * Registers PlayerMover as a component based on the engine's CharacterController, with no fields
 * added.
 */
#include "game/player/player_mover.h"

#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(PlayerMover) { t.base<engine::CharacterController>(); }

}  // namespace game
