#pragma once
// A world with a panel manager built in code: a root canvas with its five layers and a catalogue
// of panel templates the test adds to. Fake panels stand for the catalogue's screens and popups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/gui_manager.h"
#include "game/ui/main_screen.h"
#include "game/ui/panel_instance.h"
#include "game/ui/ui_panel.h"

namespace game::panel_testing {

// A panel with a fixed id that counts its appear steps; Show follows the class-wide pattern.
template <UI_PANEL Id>
class FakePanel : public UIPanel {
 public:
  int appeared = 0;
  int animInCompleted = 0;

  UI_PANEL GetID() const override { return Id; }
  void OnAppear(float dismissTimer) override {
    ++appeared;
    UIPanel::OnAppear(dismissTimer);
  }
  void OnAnimInComplete() override {
    ++animInCompleted;
    UIPanel::OnAnimInComplete();
  }
  static FakePanel* Show(float dismissTimer = 0.f) {
    FakePanel* panel = NewPanelAs<FakePanel>(Id);
    if (panel) panel->OnAppear(dismissTimer);
    return panel;
  }
};

// The real main screen, which the manager opens through MainScreen::Show, counting its appears.
class MainScreenPanel : public MainScreen {
 public:
  int appeared = 0;

  void OnAppear(float dismissTimer) override {
    ++appeared;
    MainScreen::OnAppear(dismissTimer);
  }
  static MainScreenPanel* Show() {
    MainScreen::Show();
    return dynamic_cast<MainScreenPanel*>(MainScreen::Instance.get());
  }
};
using PlayScreenPanel = FakePanel<UI_PANEL::PlayScreen>;
using VictoryScreenPanel = FakePanel<UI_PANEL::VictoryScreen>;
using SettingPopupPanel = FakePanel<UI_PANEL::PopupSetting>;
using GiftPopupPanel = FakePanel<UI_PANEL::PopupGift>;
using RatePopupPanel = FakePanel<UI_PANEL::PopupRate>;
// Claims the warning popup's id without being one.
using ImpostorWarningPanel = FakePanel<UI_PANEL::PopupWarning>;

class PanelFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  PanelFixture();
  ~PanelFixture() override { engine::Statics::ResetAll(); }

  // Adds a template of panel class T to the catalogue. Templates have a group (RootGraphic) and
  // move themselves (Root) unless told otherwise; animations are off unless set.
  template <class T>
  T& AddTemplate(const std::string& name, bool withGroup = true) {
    engine::GameObject& object = world.CreateGameObject(name, &templates->transform());
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>();
    engine::CanvasGroup* group = withGroup ? &object.AddComponent<engine::CanvasGroup>() : nullptr;
    T& panel = object.AddComponent<T>();
    panel.Root = &object.transform();
    panel.RootGraphic = group;
    catalogue->Instances.push_back(&panel);
    return panel;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Steps whole frames until `seconds` of unscaled time have passed.
  void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

  // Top of the screen stack first.
  std::vector<UIPanel*> ScreensTopFirst() const;

  engine::World world;
  GUIManager* gui = nullptr;
  PanelInstance* catalogue = nullptr;
  engine::GameObject* templates = nullptr;
};

}  // namespace game::panel_testing
