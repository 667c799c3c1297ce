#pragma once
// The player's character mover. The engine's mover cannot be copied, and every part of a
// prefab must be; this one can, so the player can come from a prefab. It adds nothing else.
#include "engine/physics/character_controller.h"

namespace game {

class PlayerMover : public engine::CharacterController {
 public:
  PlayerMover() = default;
  PlayerMover(const PlayerMover& other) : engine::CharacterController(other) {}
};

}  // namespace game
