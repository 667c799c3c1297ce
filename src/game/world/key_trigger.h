#pragma once
// A key: collected like a coin, it adds to the keys the player holds (at most three) and shows
// the keys banner; its child 1 (the glow) goes out with the model.
#include "game/world/collectible_trigger.h"

namespace game {

class KeyTrigger : public CollectibleTrigger {
 protected:
  void Collected() override;
  void Restored() override;
};

}  // namespace game
