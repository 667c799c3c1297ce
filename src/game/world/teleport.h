#pragma once
// A teleporter. One lock serves every teleporter: right after a character has been sent, no
// one teleports anywhere until the lock has run out.
#include "engine/core/component.h"

namespace game {

class Teleport : public engine::Component {
 public:
  inline static bool teleportLock = false;

  static void ResetStatics();
};

}  // namespace game
