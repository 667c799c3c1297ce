/*
 * Shows a message for the given number of seconds, doing nothing if no panel is created.
 */
#include "game/ui/popup_warning.h"

#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace game {

ENGINE_COMPONENT(PopupWarning) {
  t.base<UIPanel>().field("MessageText", &PopupWarning::MessageText);
}

void PopupWarning::Show(const std::string& message, float duration) {
  PopupWarning* panel = NewPanelAs<PopupWarning>(UI_PANEL::PopupWarning);
  if (!panel) return;
  panel->OnAppear(duration);
  // A panel whose MessageText is not set still appears, only without the message.
  if (engine::Text* text = panel->MessageText.get()) text->text = message;
}

}  // namespace game
