/*
 * Opens the play screen and the tutorial popup, each through a static Show that creates the panel,
 * records it in Instance and then calls OnAppear.
 */
#include "game/ui/play_screen.h"

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(PlayScreen) { t.base<UIPanel>(); }
ENGINE_COMPONENT(PopupTutorial) { t.base<UIPanel>(); }
ENGINE_STATICS(PlayScreen);
ENGINE_STATICS(PopupTutorial);

void PlayScreen::ResetStatics() { Instance = nullptr; }
void PopupTutorial::ResetStatics() { Instance = nullptr; }

void PlayScreen::Show() {
  PlayScreen* panel = NewPanelAs<PlayScreen>(UI_PANEL::PlayScreen);
  if (!panel) return;
  Instance = panel;
  panel->OnAppear(0.f);
}

void PlayScreen::OnDisappear() {
  UIPanel::OnDisappear();
  // A newer panel may already have taken over Instance; its reference must survive this one's
  // closing.
  if (Instance.get() == this) Instance = nullptr;
}

void PopupTutorial::Show() {
  PopupTutorial* panel = NewPanelAs<PopupTutorial>(UI_PANEL::PopupTutorial);
  if (!panel) return;
  Instance = panel;
  panel->OnAppear(0.f);
}

void PopupTutorial::OnDisappear() {
  UIPanel::OnDisappear();
  // Sets 1 outright rather than restoring an earlier value, whatever scale was in force.
  engine::Time::SetTimeScale(1.f);
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
