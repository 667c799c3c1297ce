/*
 * Creates the gift popup and makes it appear; without a panel, Show does nothing.
 */
#include "game/ui/popup_gift.h"

#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(PopupGift) { t.base<UIPanel>(); }

void PopupGift::Show() {
  if (PopupGift* panel = NewPanelAs<PopupGift>(UI_PANEL::PopupGift)) panel->OnAppear(0.f);
}

}  // namespace game
