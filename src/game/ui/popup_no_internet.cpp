/*
 * Shows the popup with a 3-second dismiss time; if no panel is created, nothing happens.
 */
#include "game/ui/popup_no_internet.h"

#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(PopupNoInternet) { t.base<UIPanel>(); }

void PopupNoInternet::Show() {
  if (PopupNoInternet* panel = NewPanelAs<PopupNoInternet>(UI_PANEL::PopupNoInternet)) {
    panel->OnAppear(kDismissSeconds);
  }
}

}  // namespace game
