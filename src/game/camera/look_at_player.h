#pragma once
// Turns its object to face the player every frame.
#include "engine/core/component.h"

namespace game {

class LookAtPlayer : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
