#pragma once
// A coin: worth 1 gold, counted for the round and put straight into the wallet.
#include "game/world/collectible_trigger.h"

namespace game {

class CoinTrigger : public CollectibleTrigger {
 protected:
  void Collected() override;
};

}  // namespace game
