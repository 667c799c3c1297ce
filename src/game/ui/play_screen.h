#pragma once
// The template play screen: an empty screen the template main screen opens.
#include "engine/core/handle.h"
#include "game/ui/ui_panel.h"

namespace game {

class PlayScreen : public UIPanel {
 public:
  inline static engine::Ref<PlayScreen> Instance;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::PlayScreen; }
  void OnDisappear() override;

  static void ResetStatics();
};

// The template tutorial popup; closing it sets the game's time scale back to 1.
class PopupTutorial : public UIPanel {
 public:
  inline static engine::Ref<PopupTutorial> Instance;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::PopupTutorial; }
  void OnDisappear() override;

  static void ResetStatics();
};

}  // namespace game
