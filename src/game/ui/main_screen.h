#pragma once
// The template main screen: level and gold of the saved record, the banner and the no-ads
// button while advertisements are on; its buttons open the template settings and play screens
// (or say there is no internet).
#include "engine/core/handle.h"
#include "game/ui/ui_panel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MainScreen : public UIPanel {
 public:
  inline static engine::Ref<MainScreen> Instance;

  engine::Ref<engine::Text> levelLb;
  engine::Ref<engine::Text> myGoldLb;
  engine::Ref<engine::GameObject> btnNoAds;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::MainScreen; }
  void OnAppear(float dismissTimer) override;
  void OnDisappear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;

  void OnSettingClicked();
  void OnSkinClicked();
  void OnWeaponClicked();
  void OnStartClicked();
  void NoAds();
  void CheckNoAdsButton();

  static void ResetStatics();
};

}  // namespace game
