/*
 * Connects the sound and haptics switches to the saved record. OnAppear copies the stored values
 * into the switches; a change travels the other way through SaveSwitch, which writes the record,
 * saves it and then dispatches OnUpdateSetting. While no record is loaded, nothing is copied in
 * either direction.
 */
#include "game/ui/popup_setting.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/ui/toggle.h"
#include "game/core/database.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_data.h"
#include "game/meta/screen_services.h"
#include "game/ui/template_economy.h"

namespace game {
namespace {

// Stores the switch's state in `setting` (1 on, 0 off) and tells the game.
void SaveSwitch(const engine::Toggle* toggle, int& setting) {
  if (!toggle) return;
  setting = toggle->isOn() ? 1 : 0;
  Database::SaveData();
  // Dispatched last, so a listener that reads the record finds the new value. The save does not
  // depend on the event manager being there.
  if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnUpdateSetting.Dispatch();
}

}  // namespace

ENGINE_COMPONENT(PopupSetting) {
  t.base<UIPanel>()
      .field("soundToggle", &PopupSetting::soundToggle)
      .field("hapticToggle", &PopupSetting::hapticToggle)
      .method("OnSoundChanged", &PopupSetting::OnSoundChanged)
      .method("OnHapticChanged", &PopupSetting::OnHapticChanged)
      .method("OnCloseClicked", &PopupSetting::OnCloseClicked);
}
ENGINE_STATICS(PopupSetting);

void PopupSetting::ResetStatics() { Instance = nullptr; }

void PopupSetting::Show() {
  PopupSetting* panel = NewPanelAs<PopupSetting>(UI_PANEL::PopupSetting);
  if (!panel) return;
  Instance = panel;
  panel->OnAppear(0.f);
}

void PopupSetting::OnAppear(float dismissTimer) {
  UIPanel::OnAppear(dismissTimer);
  const GameData* record = TemplateRecord();
  // The panel still appears, with its switches left as they were.
  if (!record) return;
  // Showing the stored state is not a change: nothing is saved or dispatched.
  if (engine::Toggle* sound = soundToggle.get()) sound->SetIsOnWithoutNotify(record->Setting.Sound == 1);
  // As with sound, exactly 1 counts as on; any other stored number shows the switch as off.
  if (engine::Toggle* haptic = hapticToggle.get()) haptic->SetIsOnWithoutNotify(record->Setting.Haptic == 1);
}

void PopupSetting::OnDisappear() {
  UIPanel::OnDisappear();
  if (Instance.get() == this) Instance = nullptr;
}

void PopupSetting::OnSoundChanged() {
  // The setting is passed by reference, so the new state is in the record before SaveData runs.
  if (GameData* record = TemplateRecord()) SaveSwitch(soundToggle.get(), record->Setting.Sound);
}

void PopupSetting::OnHapticChanged() {
  if (GameData* record = TemplateRecord()) SaveSwitch(hapticToggle.get(), record->Setting.Haptic);
}

void PopupSetting::OnCloseClicked() {
  PlayButtonSound();
  Close();
}

}  // namespace game
