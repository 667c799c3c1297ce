#pragma once
// "No internet" popup: raised where an action needs the network, it closes itself after a few
// seconds.
#include "game/ui/ui_panel.h"

namespace game {

class PopupNoInternet : public UIPanel {
 public:
  static constexpr float kDismissSeconds = 3.f;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::PopupNoInternet; }
};

}  // namespace game
