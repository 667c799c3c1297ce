/*
 * Fills and drives the main menu panel. Show gets the panel from the panel manager, publishes it
 * as Instance and runs OnAppear, which refreshes the labels, the banner and the no-ads button from
 * the current state. The no-ads button is refreshed again through the purchase event, and the
 * click handlers check the network before going on.
 */
#include "game/ui/main_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/meta/screen_services.h"
#include "game/services/iap_manager.h"
#include "game/ui/play_screen.h"
#include "game/ui/popup_no_internet.h"
#include "game/ui/popup_setting.h"
#include "game/ui/template_economy.h"

namespace game {

ENGINE_COMPONENT(MainScreen) {
  t.base<UIPanel>()
      .field("levelLb", &MainScreen::levelLb)
      .field("myGoldLb", &MainScreen::myGoldLb)
      .field("btnNoAds", &MainScreen::btnNoAds)
      .method("OnSettingClicked", &MainScreen::OnSettingClicked)
      .method("OnSkinClicked", &MainScreen::OnSkinClicked)
      .method("OnWeaponClicked", &MainScreen::OnWeaponClicked)
      .method("OnStartClicked", &MainScreen::OnStartClicked)
      .method("NoAds", &MainScreen::NoAds);
}
ENGINE_STATICS(MainScreen);

void MainScreen::ResetStatics() { Instance = nullptr; }

void MainScreen::Show() {
  MainScreen* panel = NewPanelAs<MainScreen>(UI_PANEL::MainScreen);
  if (!panel) return;
  // Instance is set before OnAppear, so code reached from there already finds this screen.
  Instance = panel;
  panel->OnAppear(0.f);
}

// The labels are written only here, so a change of level or money while the screen stays open
// shows at its next appearance. Without a saved record the gold reads as 0.
void MainScreen::OnAppear(float dismissTimer) {
  UIPanel::OnAppear(dismissTimer);
  if (GameManager::EnableAds()) ShowBanner();
  if (engine::Text* level = levelLb.get()) level->text = "Level " + std::to_string(TemplateLevel());
  const GameData* record = TemplateRecord();
  if (engine::Text* gold = myGoldLb.get()) gold->text = FormatGold(record ? record->User.Money : 0);
  CheckNoAdsButton();
}

void MainScreen::OnDisappear() {
  UIPanel::OnDisappear();
  // Instance is cleared only by the panel it points at, so a late call from another copy does not
  // drop the current one.
  if (Instance.get() == this) Instance = nullptr;
}

void MainScreen::RegisterEvent() {
  if (EventGlobalManager* events = EventGlobalManager::ExistingInstance()) {
    events->OnPurchaseNoAds.AddListener<&MainScreen::CheckNoAdsButton>(*this);
  }
}

// The removal names the same method and object as RegisterEvent; the two must change together, or
// the event would keep a listener that was never removed.
void MainScreen::UnregisterEvent() {
  if (EventGlobalManager* events = EventGlobalManager::ExistingInstance()) {
    events->OnPurchaseNoAds.RemoveListener<&MainScreen::CheckNoAdsButton>(*this);
  }
}

// Sets the button both ways from the current advertisement state, so it can be called at any time
// and repeatedly.
void MainScreen::CheckNoAdsButton() {
  if (engine::GameObject* button = btnNoAds.get()) button->SetActive(GameManager::EnableAds());
}

void MainScreen::OnSettingClicked() { PopupSetting::Show(); }

// The click sound plays only with a network; otherwise the no-internet popup takes its place.
void MainScreen::OnSkinClicked() {
  GameManager::NetworkAvailable() ? PlayButtonSound() : PopupNoInternet::Show();
}

void MainScreen::OnWeaponClicked() { OnSkinClicked(); }

// Returns early without a network, so the play screen never opens from this button offline.
void MainScreen::OnStartClicked() {
  if (!GameManager::NetworkAvailable()) {
    PopupNoInternet::Show();
    return;
  }
  PlayButtonSound();
  PlayScreen::Show();
}

// Only starts the purchase. The button stays as it is until OnPurchaseNoAds fires or the screen
// appears again.
void MainScreen::NoAds() {
  if (const GameManager* manager = GameManager::ExistingInstance()) {
    if (IAPManager* iap = IAPManager::Instance()) iap->BuyProduct(manager->NoAdsId());
  }
}

}  // namespace game
