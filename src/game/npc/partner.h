#pragma once
// A computer hider. All hiders share one switch: while `isAction` is false no hider moves, and
// the player's and the pet's animations read it as "the round is over".
#include "engine/core/component.h"

namespace game {

class Partner : public engine::Component {
 public:
  inline static bool isAction = false;

  static void ResetStatics();
};

}  // namespace game
