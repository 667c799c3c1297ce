#pragma once
// The on-screen controls of a round (the joystick layout): shown, and taking the pointer, only
// while the round's HUD is up, so menus and result screens never show a stick.
#include "engine/core/component.h"

namespace game {

class HudControls : public engine::Component {
 public:
  void Update() override;

 private:
  void Show(bool shown);

  int shown_ = -1;  // unknown until the first update
};

}  // namespace game
