#pragma once
// Buttons that start a scene straight away, without the loading panel: the gameplay scene in
// the role the button's name says, or the bonus scene as a hider.
#include "engine/core/component.h"

namespace game {

class StartButton : public engine::Component {
 public:
  void PlayGame();
};

class StartMaze : public engine::Component {
 public:
  void PlayMaze();
};

}  // namespace game
