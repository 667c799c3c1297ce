#pragma once
// The template settings popup: sound and haptics switches that show and change the saved
// settings and tell the game the settings changed.
#include "engine/core/handle.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Toggle;
}

namespace game {

class PopupSetting : public UIPanel {
 public:
  inline static engine::Ref<PopupSetting> Instance;

  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> hapticToggle;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::PopupSetting; }
  void OnAppear(float dismissTimer) override;
  void OnDisappear() override;

  void OnSoundChanged();
  void OnHapticChanged();
  // The close button and the background.
  void OnCloseClicked();

  static void ResetStatics();
};

}  // namespace game
