#pragma once
// A popup with a short message that closes itself after the time it is given.
#include <string>

#include "engine/core/handle.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Text;
}

namespace game {

class PopupWarning : public UIPanel {
 public:
  engine::Ref<engine::Text> MessageText;

  static void Show(const std::string& message, float duration);
  UI_PANEL GetID() const override { return UI_PANEL::PopupWarning; }
};

}  // namespace game
