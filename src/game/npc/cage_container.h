#pragma once
// The parent of the player's cage. Switched off (the player put away, a level restarted), it
// takes every cage under it along, so a new round never starts behind bars.
#include "engine/core/component.h"

namespace game {

class CageContainer : public engine::Component {
 public:
  void OnDisable() override;
};

}  // namespace game
