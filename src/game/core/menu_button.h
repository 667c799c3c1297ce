#pragma once
// Back to the splash scene (which starts the game over and returns to the gameplay scene).
#include "engine/core/component.h"

namespace game {

class MenuButton : public engine::Component {
 public:
  void BackToMenu();
};

}  // namespace game
