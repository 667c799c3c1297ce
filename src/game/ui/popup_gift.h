#pragma once
// The template gift popup: it only appears (its catalogue entry opens a real panel).
#include "game/ui/ui_panel.h"

namespace game {

class PopupGift : public UIPanel {
 public:
  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::PopupGift; }
};

}  // namespace game
