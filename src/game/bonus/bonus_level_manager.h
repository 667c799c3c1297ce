#pragma once
// The bonus level's run. While `isGameStarted` is set the player moves and looks whatever the
// round's role and camera say.
#include "engine/core/component.h"

namespace game {

class BonusLevelManager : public engine::Component {
 public:
  inline static bool isGameStarted = false;
  inline static int goldCollected = 0;  // gold of the bonus run so far

  // Straight into the stored wallet total, without the wallet's animation.
  static void UpdateGold(int amount);

  static void ResetStatics();
};

}  // namespace game
