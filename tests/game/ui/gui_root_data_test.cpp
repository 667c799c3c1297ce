// The persistent UI root as shipped in data: its layers, its catalogue and its two popups.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/gui_manager.h"
#include "game/ui/popup_no_internet.h"
#include "game/ui/popup_warning.h"
#include "game/ui/ui_loading.h"

namespace game::panel_testing {
namespace {

// Instantiates the shipped root prefab in a bare world and checks that the references set in its
// data are usable. The manager found on the root is also the static instance, so the popups' own
// Show functions reach it without further setup. Statics are reset before and after, keeping one
// test's manager from being seen by the next.
class GuiRootDataTest : public ::testing::Test {
 protected:
  GuiRootDataTest() {
    engine::Statics::ResetAll();
    std::string error;
    const engine::GameObject* prefab = engine::Prefabs::Load("prefabs/ui/gui_root.json", &error);
    EXPECT_NE(prefab, nullptr) << error;
    // If loading failed, gui stays null, and the assertion opening each test stops it there.
    if (prefab) gui = engine::Instantiate(*prefab).GetComponent<GUIManager>();
  }
  ~GuiRootDataTest() override { engine::Statics::ResetAll(); }

  // Adds up float steps, so rounding may cost one frame more; the times used leave room for that.
  void Run(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) world.Step(1.f / 60.f);
  }

  engine::World world;
  GUIManager* gui = nullptr;
};

TEST_F(GuiRootDataTest, TheRootIsTheManagerWithEveryLayerAndAHiddenLoadingPanel) {
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(GUIManager::Instance(), gui);
  for (PANEL_TYPE type : {PANEL_TYPE::UI, PANEL_TYPE::SCREEN, PANEL_TYPE::POPUP,
                          PANEL_TYPE::NOTIFICATION, PANEL_TYPE::LOADING}) {
    // The cast is needed to print the type, and it tells which layer is missing.
    EXPECT_NE(gui->GetRootByType(type), nullptr) << static_cast<int>(type);
  }
  ASSERT_TRUE(gui->LoadingUI);
  EXPECT_FALSE(gui->LoadingUI->gameObject().activeSelf());
  ASSERT_TRUE(gui->LoadingUI->progressSlider);
  gui->StartLoading();
  EXPECT_TRUE(gui->LoadingUI->gameObject().activeInHierarchy());
  // The loading panel is drawn over every other layer.
  EXPECT_EQ(gui->LayerLoading->transform().GetSiblingIndex(),
            gui->transform().childCount() - 1);
}

TEST_F(GuiRootDataTest, TheNoInternetPopupFromTheCatalogueShowsAndClosesItself) {
  ASSERT_NE(gui, nullptr);
  PopupNoInternet::Show();
  UIPanel* popup = gui->GetPanel(UI_PANEL::PopupNoInternet);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform().parent(), &gui->LayerPopup->transform());
  Run(1.f);
  EXPECT_TRUE(popup->gameObject().activeInHierarchy());
  // After one second the entrance has ended, so the popup is fully opaque.
  EXPECT_FLOAT_EQ(popup->RootGraphic->alpha, 1.f);
  // Brings the total to 3.5 s, leaving half a second for the fade after the three seconds.
  Run(2.5f);  // three seconds, then its fade-out
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(gui->GetTopPopup(), nullptr);
}

TEST_F(GuiRootDataTest, TheWarningPopupFromTheCatalogueShowsItsMessage) {
  ASSERT_NE(gui, nullptr);
  PopupWarning::Show("Thanks for your feedback!", 2.f);
  // Gives null both when no popup is open and when the top one is of another class.
  auto* warning = dynamic_cast<PopupWarning*>(gui->GetTopPopup());
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(warning->MessageText);
  EXPECT_EQ(warning->MessageText->text, "Thanks for your feedback!");
  // The text must belong to the shown copy; a reference still pointing into the template would
  // fail here.
  EXPECT_TRUE(warning->MessageText->transform().IsChildOf(warning->transform()));
}

}  // namespace
}  // namespace game::panel_testing
