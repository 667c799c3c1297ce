#pragma once
// The round controls of level progression, bound to buttons in the scene.
#include "engine/core/component.h"

namespace game {

// Leaves the round for the next level.
class NextButton : public engine::Component {
 public:
  void GoToNextLevel();
  // The same request without a button (the development shortcut).
  static void RequestNextLevel();
};

// Plays the same level again.
class RestartButton : public engine::Component {
 public:
  void RestartGame();
  // The same request without a button (a lost round left for the menu).
  static void RequestRestart();
};

}  // namespace game
