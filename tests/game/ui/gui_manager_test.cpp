// The panel manager's bookkeeping: which layer a panel goes to, the screen stack, the popup and
// notification lists, dismissing, going back and the deferred popup queue.
#include "game/ui/gui_manager.h"

#include <gmock/gmock.h>

#include "engine/core/layer_mask.h"
#include "engine/core/log_capture.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_helper.h"
#include "game/ui/make_element_to_top_stack.h"
#include "game/ui/panel_ids.h"
#include "game/ui/popup_warning.h"
#include "game/ui/ui_loading.h"
#include "panel_fixture.h"

namespace game::panel_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how the manager files, shows and closes panels built from templates in its catalogue. The
// name of an id gives the panel's type, and the type picks the layer it is parented to. Showing a
// screen closes the one before it and puts the new one on top of ScreenStack; showing a popup
// makes it the last entry of showingPopups, which is the top one. Closing a popup takes it off
// that list and lets the next queued action run. Most results are checked right after the call,
// and frames are stepped only for animations, input and deferred destruction.
TEST(GetPanelType, ComesFromTheIdsNameScreenBeforePopupBeforeNoti) {
  struct Case {
    const char* key;
    PANEL_TYPE type;
  };
  // "PopupScreen" holds two of the words and comes out as SCREEN, which pins the order of the
  // tests. Names with none of the words, the empty one included, give NONE.
  const Case cases[] = {
      {"NONE", PANEL_TYPE::NONE},
      {"MainScreen", PANEL_TYPE::SCREEN},
      {"PopupSetting", PANEL_TYPE::POPUP},
      {"PopupRate", PANEL_TYPE::POPUP},
      {"PopupGift", PANEL_TYPE::POPUP},
      {"VictoryScreen", PANEL_TYPE::SCREEN},
      {"DefeatScreen", PANEL_TYPE::SCREEN},
      {"ContinueScreen", PANEL_TYPE::SCREEN},
      {"PopupTutorial", PANEL_TYPE::POPUP},
      {"PopupNoInternet", PANEL_TYPE::POPUP},  // "Popup" is tested before "Noti"
      {"PopupWarning", PANEL_TYPE::POPUP},
      {"PlayScreen", PANEL_TYPE::SCREEN},
      {"PopupOfferNoAds", PANEL_TYPE::POPUP},
      {"QD_Place_Holder", PANEL_TYPE::NONE},
      {"NotificationBox", PANEL_TYPE::NOTIFICATION},
      {"PopupScreen", PANEL_TYPE::SCREEN},
      {"screen", PANEL_TYPE::NONE},  // the test is case-sensitive
      {"", PANEL_TYPE::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(GameHelper::GetPanelType(c.key), c.type);
  }
  // The overload taking an id must agree with the one taking its name.
  EXPECT_EQ(GameHelper::GetPanelType(UI_PANEL::ContinueScreen), PANEL_TYPE::SCREEN);
  EXPECT_EQ(GameHelper::GetPanelType(UI_PANEL::QD_Place_Holder), PANEL_TYPE::NONE);
}

// The last value listed ends on top: {1, 2, 3} gives a stack whose top is 3.
std::stack<int> StackOf(std::initializer_list<int> bottomFirst) {
  std::stack<int> stack;
  for (int value : bottomFirst) stack.push(value);
  return stack;
}

// A std::stack cannot be iterated, so it is read by popping. The parameter is taken by value,
// which leaves the caller's stack whole.
std::vector<int> TopFirst(std::stack<int> stack) {
  std::vector<int> values;
  for (; !stack.empty(); stack.pop()) values.push_back(stack.top());
  return values;
}

TEST(MakeElementToTopStack, BringsTheElementUpAndKeepsTheOthersInOrder) {
  struct Case {
    // Brace-initialising the aggregate keeps the listed arrays alive as long as the table. Giving
    // Case a constructor would end that and leave these lists dangling.
    std::initializer_list<int> bottomFirst;
    int element;
    std::vector<int> topFirst;
  };
  const Case cases[] = {
      {{1, 2, 3}, 1, {1, 3, 2}},        // from the bottom
      {{1, 2, 3, 4}, 2, {2, 4, 3, 1}},  // from the middle
      {{1, 2, 3}, 3, {3, 2, 1}},        // already on top
      {{7}, 7, {7}},
      {{1, 2, 3}, 9, {3, 2, 1}},        // not there: unchanged
      {{}, 1, {}},
      {{5, 1, 5, 2}, 5, {5, 5, 2, 1}},  // every copy comes up, in order
  };
  for (const Case& c : cases) {
    // For the second case the stack reads 4, 3, 2, 1 from the top; lifting 2 gives 2, 4, 3, 1.
    // With duplicates, 2, 5, 1, 5 becomes 5, 5, 2, 1.
    EXPECT_EQ(TopFirst(MakeElementToTopStack(c.element, StackOf(c.bottomFirst))), c.topFirst);
  }
}

class GUIManagerTest : public PanelFixture {
 protected:
  // PopupWarning and DefeatScreen get no template here on purpose of the tests below that need an
  // id with a layer but no catalogue entry; adding either would break them.
  GUIManagerTest() {
    AddTemplate<MainScreenPanel>("MainScreen");
    AddTemplate<PlayScreenPanel>("PlayScreen");
    AddTemplate<VictoryScreenPanel>("VictoryScreen");
    AddTemplate<SettingPopupPanel>("PopupSetting");
    AddTemplate<GiftPopupPanel>("PopupGift");
    AddTemplate<RatePopupPanel>("PopupRate");
  }
};

TEST_F(GUIManagerTest, APanelIsCreatedOnceUnderItsLayerAndDrawnAboveItsSiblings) {
  UIPanel* setting = gui->NewPanel(UI_PANEL::PopupSetting);
  UIPanel* gift = gui->NewPanel(UI_PANEL::PopupGift);
  UIPanel* play = gui->NewPanel(UI_PANEL::PlayScreen);
  ASSERT_TRUE(setting && gift && play);
  EXPECT_EQ(setting->transform().parent(), &gui->LayerPopup->transform());
  EXPECT_EQ(play->transform().parent(), &gui->LayerScreen->transform());
  EXPECT_TRUE(setting->gameObject().activeInHierarchy());
  // Setting was made first and sits at index 0, so gift, made second, is drawn over it.
  EXPECT_EQ(gift->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(setting->Gui.get(), gui);

  // Showing it again moves setting from index 0 to 1 while the layer still holds two children.
  EXPECT_EQ(gui->NewPanel(UI_PANEL::PopupSetting), setting);  // reused, not copied again
  EXPECT_EQ(gui->LayerPopup->transform().childCount(), 2);
  EXPECT_EQ(setting->transform().GetSiblingIndex(), 1);  // shown again: on top
  EXPECT_EQ(gui->GetPanel(UI_PANEL::PopupSetting), setting);
  // GetPanel looks up panels already made and creates none, although PopupRate does have a
  // template.
  EXPECT_EQ(gui->GetPanel(UI_PANEL::PopupRate), nullptr);
}

TEST_F(GUIManagerTest, ALaterCatalogueEntryOverridesAnEarlierOne) {
  // Only the object name differs from the fixture's entry. The lookup goes by the panel's id, so
  // both match and the later one wins.
  SettingPopupPanel& second = AddTemplate<SettingPopupPanel>("PopupSetting (2)");
  EXPECT_EQ(gui->GetPrefab(UI_PANEL::PopupSetting), &second);
  EXPECT_EQ(gui->GetPrefab(UI_PANEL::PopupWarning), nullptr);
  // A missing catalogue must read as "no template", not crash the lookup.
  gui->Prefabs = nullptr;
  EXPECT_EQ(gui->GetPrefab(UI_PANEL::PopupSetting), nullptr);
}

TEST_F(GUIManagerTest, RequestsWithoutALayerOrATemplateMakeNoPanelAndSayWhich) {
  struct Case {
    UI_PANEL id;
    const char* message;
  };
  // The first two ids fail because their type is NONE, the last two because they have a layer but
  // no template. The messages keep the two causes apart.
  const Case cases[] = {
      {UI_PANEL::NONE, "panel NONE has no layer"},
      {UI_PANEL::QD_Place_Holder, "panel QD_Place_Holder has no layer"},
      {UI_PANEL::PopupWarning, "no template for panel PopupWarning"},
      {UI_PANEL::DefeatScreen, "no template for panel DefeatScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A fresh capture for each case, so a message from one cannot satisfy the next.
    engine::LogCapture log;
    EXPECT_EQ(gui->NewPanel(c.id), nullptr);
    EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error));
  }
  // A refused request must leave no trace, neither in the manager's records nor as a stray child
  // under a layer.
  EXPECT_THAT(gui->initiedPanels, IsEmpty());
  EXPECT_THAT(gui->showingPopups, IsEmpty());
  EXPECT_TRUE(gui->ScreenStack.empty());
  for (const auto& layer : {gui->LayerScreen, gui->LayerPopup, gui->LayerNotify}) {
    EXPECT_EQ(layer->transform().childCount(), 0);
  }
}

TEST_F(GUIManagerTest, APanelWithoutItsLayerCanvasIsReportedNotMade) {
  // PopupGift does have a template, so the missing canvas is the only thing left to stop it.
  gui->LayerPopup = nullptr;
  engine::LogCapture log;
  EXPECT_EQ(gui->NewPanel(UI_PANEL::PopupGift), nullptr);
  EXPECT_TRUE(log.Contains("no layer canvas for panel PopupGift", engine::LogLevel::Error));
}

TEST_F(GUIManagerTest, AShowWhoseTemplateIsOfAnotherClassFailsCleanly) {
  // The object's name is irrelevant here: this class answers to the PopupWarning id without being
  // a PopupWarning, so the lookup finds it and the class check has to reject it.
  AddTemplate<ImpostorWarningPanel>("NotAWarning");
  engine::LogCapture log;
  PopupWarning::Show("hello", 2.f);
  EXPECT_TRUE(log.Contains("the template of panel PopupWarning is a", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("not a PopupWarning"));
  EXPECT_EQ(gui->GetPanel(UI_PANEL::PopupWarning), nullptr);  // nothing made or shown
  EXPECT_THAT(gui->showingPopups, IsEmpty());
}

TEST_F(GUIManagerTest, AnOpenPopupShownAgainBecomesTheTopPopup) {
  UIPanel* setting = SettingPopupPanel::Show();
  UIPanel* gift = GiftPopupPanel::Show();
  EXPECT_EQ(gui->GetTopPopup(), gift);
  EXPECT_EQ(SettingPopupPanel::Show(), setting);
  // The list was setting, gift; showing setting again moves it to the end rather than adding a
  // second entry.
  EXPECT_THAT(gui->showingPopups, ElementsAre(gift, setting));
  EXPECT_EQ(gui->GetTopPopup(), setting);
}

TEST_F(GUIManagerTest, OpeningAPopupLeavesTheCurrentScreenShown) {
  UIPanel* play = PlayScreenPanel::Show();
  SettingPopupPanel::Show();
  EXPECT_TRUE(play->gameObject().activeSelf());
  EXPECT_EQ(gui->GetCurrentScreen(), play);
}

TEST_F(GUIManagerTest, AScreenAlreadyInTheStackMovesToTheTopWithoutACopy) {
  UIPanel* main = MainScreenPanel::Show();
  UIPanel* play = PlayScreenPanel::Show();
  UIPanel* victory = VictoryScreenPanel::Show();
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(victory, play, main));
  EXPECT_FALSE(play->gameObject().activeSelf());  // closed when the next screen opened

  // From the top the stack reads victory, play, main. Main is lifted out of the bottom and the
  // other two keep their order: main, victory, play.
  EXPECT_EQ(MainScreenPanel::Show(), main);
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(main, victory, play));
  EXPECT_FALSE(victory->gameObject().activeSelf());
  EXPECT_TRUE(main->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, TheCurrentScreenShownAgainStaysShownThroughItsExitAnimation) {
  // Edits the template before the first show, because the panel is a copy and would not pick up
  // later changes.
  auto& play = static_cast<PlayScreenPanel&>(*gui->GetPrefab(UI_PANEL::PlayScreen));
  play.animOut = ANIM_OUT::TO_SCALE;
  play.animIn = ANIM_IN::FROM_SCALE;
  PlayScreenPanel* shown = PlayScreenPanel::Show();
  // Lets the entrance finish, so the second show starts from a settled panel.
  Run(1.f);
  EXPECT_EQ(PlayScreenPanel::Show(), shown);  // closes it and opens it in the same call
  // Long enough for an exit animation left running to finish and hide the panel or leave it
  // shrunk; scale and alpha back at 1 show that it did not.
  Run(2.f);
  EXPECT_TRUE(shown->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(shown->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(shown->RootGraphic->alpha, 1.f);
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(shown));
  // Two appearances but one stack entry: the second show counts as a new opening of the same
  // panel.
  EXPECT_EQ(shown->appeared, 2);
}

TEST_F(GUIManagerTest, DismissingTheCurrentScreenShowsTheMainScreenAboveIt) {
  UIPanel* main = MainScreenPanel::Show();
  UIPanel* play = PlayScreenPanel::Show();
  play->Close();  // Close() dismisses
  // Closing does not take play off the stack. Main is shown again and lifted over it, so play,
  // main becomes main, play.
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(main, play));
  EXPECT_TRUE(main->gameObject().activeSelf());
  EXPECT_FALSE(play->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, DismissingTheMainScreenOrAClosedScreenShowsNothingElse) {
  auto* main = MainScreenPanel::Show();
  main->Close();
  // Main is hidden yet stays on the stack. Its appearance count stays at 1, so closing it did not
  // reopen it.
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(main));
  EXPECT_FALSE(main->gameObject().activeSelf());
  EXPECT_EQ(main->appeared, 1);

  auto* play = PlayScreenPanel::Show();
  SettingPopupPanel::Show();
  gui->Dismiss(*gui->GetPanel(UI_PANEL::PopupSetting));  // not a screen: the stack stays
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(play, main));
  EXPECT_THAT(gui->showingPopups, IsEmpty());
}

TEST_F(GUIManagerTest, GoingBackFromTheOnlyScreenShowsTheMainScreen) {
  UIPanel* play = PlayScreenPanel::Show();
  // Unlike Close(), going back removes the screen from the stack: play is gone from it and main,
  // made only now, is the single entry.
  play->GoBack();
  auto* main = static_cast<MainScreenPanel*>(gui->GetPanel(UI_PANEL::MainScreen));
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->gameObject().activeSelf());
  EXPECT_EQ(main->appeared, 1);
  EXPECT_FALSE(play->gameObject().activeSelf());
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(main));
}

TEST_F(GUIManagerTest, GoingBackReopensThePreviousScreen) {
  auto* victory = VictoryScreenPanel::Show();
  UIPanel* play = PlayScreenPanel::Show();
  EXPECT_FALSE(victory->gameObject().activeSelf());
  // Victory lay beneath play, so it reopens and counts a second appearance. The main screen is not
  // even created, as it is only the fallback when nothing lies beneath.
  play->GoBack();
  EXPECT_TRUE(victory->gameObject().activeSelf());
  EXPECT_EQ(victory->appeared, 2);
  EXPECT_FALSE(play->gameObject().activeSelf());
  EXPECT_THAT(ScreensTopFirst(), ElementsAre(victory));
  EXPECT_EQ(gui->GetPanel(UI_PANEL::MainScreen), nullptr);
}

TEST_F(GUIManagerTest, GoingBackWithAnEmptyStackShowsTheMainScreen) {
  gui->GoBackLastScreen();
  ASSERT_NE(gui->GetCurrentScreen(), nullptr);
  EXPECT_EQ(gui->GetCurrentScreen()->GetID(), UI_PANEL::MainScreen);
}

TEST_F(GUIManagerTest, DismissByIdAndTopPopupCloseAndForgetThePanel) {
  UIPanel* setting = SettingPopupPanel::Show();
  UIPanel* gift = GiftPopupPanel::Show();
  // Gift was shown last, so it is the top popup and setting stays open beneath it.
  gui->DismissTopPopup();
  EXPECT_FALSE(gift->gameObject().activeSelf());
  EXPECT_THAT(gui->showingPopups, ElementsAre(setting));
  gui->DismissPanelByID(UI_PANEL::PopupSetting);
  EXPECT_FALSE(setting->gameObject().activeSelf());
  EXPECT_THAT(gui->showingPopups, IsEmpty());
  gui->DismissTopPopup();                        // nothing open: nothing happens
  gui->DismissPanelByID(UI_PANEL::PopupRate);  // never made: nothing happens
}

TEST_F(GUIManagerTest, ClearGUIHidesEveryPanelAndKeepsTheRecords) {
  UIPanel* play = PlayScreenPanel::Show();
  UIPanel* setting = SettingPopupPanel::Show();
  gui->ClearGUI();
  EXPECT_FALSE(play->gameObject().activeSelf());
  EXPECT_FALSE(setting->gameObject().activeSelf());
  // Being listed does not mean being visible: after ClearGUI the popup and the screen are
  // inactive, but both records still name them.
  EXPECT_THAT(gui->showingPopups, ElementsAre(setting));
  EXPECT_EQ(gui->GetCurrentScreen(), play);
}

TEST_F(GUIManagerTest, QueuedPopupsOpenOneAfterAnotherAsEachCloses) {
  std::vector<std::string> ran;
  UIPanel* setting = SettingPopupPanel::Show();
  // The actions capture the local list by reference, so they have to run before this test ends.
  gui->AddPopupQueue([&] {
    ran.push_back("gift");
    GiftPopupPanel::Show();
  });
  gui->AddPopupQueue([&] {
    ran.push_back("rate");
    RatePopupPanel::Show();
  });
  EXPECT_THAT(ran, IsEmpty());  // a popup is open
  // Asking for a check by hand must not jump the queue while setting is open.
  gui->CheckPopupQueue();
  EXPECT_THAT(ran, IsEmpty());

  // Closing runs the gift action within the same call. That action opens a popup of its own, so
  // rate has to wait and one entry remains.
  setting->Close();
  EXPECT_THAT(ran, ElementsAre("gift"));
  EXPECT_EQ(gui->QueuePopup.size(), 1u);

  gui->GetPanel(UI_PANEL::PopupGift)->Close();
  EXPECT_THAT(ran, ElementsAre("gift", "rate"));
  EXPECT_TRUE(gui->QueuePopup.empty());
  EXPECT_EQ(gui->GetTopPopup(), gui->GetPanel(UI_PANEL::PopupRate));
}

TEST_F(GUIManagerTest, AQueuedPopupRunsAtOnceWhenNoneIsOpen) {
  int ran = 0;
  // With no popup open the action runs inside AddPopupQueue and is not left in the queue to run
  // twice.
  gui->AddPopupQueue([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(gui->QueuePopup.empty());
}

TEST_F(GUIManagerTest, AnEmptyQueueEntryIsRefusedSoItCannotBlockTheQueue) {
  SettingPopupPanel::Show();
  engine::LogCapture log;
  // Refused on entry rather than skipped later. The action added next still runs when the popup
  // closes, so nothing empty stands in front of it.
  gui->AddPopupQueue({});
  EXPECT_TRUE(log.Contains("AddPopupQueue was given no action", engine::LogLevel::Error));
  int ran = 0;
  gui->AddPopupQueue([&] { ++ran; });
  gui->GetPanel(UI_PANEL::PopupSetting)->Close();
  EXPECT_EQ(ran, 1);
}

TEST_F(GUIManagerTest, TheGuiSwitchTurnsThePopupLayerOnAndOff) {
  gui->HideGUI();
  // The switch is the canvas component's enabled flag, which is separate from the active state of
  // the panels beneath it.
  EXPECT_FALSE(gui->LayerPopup->enabled());
  gui->ShowGUI();
  EXPECT_TRUE(gui->LayerPopup->enabled());
}

// Uses the base fixture, since no panel templates are needed here.
TEST_F(PanelFixture, ThePointerIsOverTheUiOnlyAboveAnElementOnTheUiLayer) {
  world.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
  auto element = [&](const char* name, int layer, engine::Vector2 position) {
    engine::GameObject& object = world.CreateGameObject(name, &gui->LayerPopup->transform());
    object.layer = layer;
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = {200.f, 200.f};
    object.AddComponent<engine::Image>();
  };
  element("Button", engine::LayerMask::kUI, {-400.f, 0.f});
  // An image of the same kind and size as the button, so only its layer can explain a different
  // answer.
  element("Decal", engine::LayerMask::kDefault, {400.f, 0.f});
  struct Case {
    engine::Vector2 pointer;
    bool over;
  };
  // Pointer positions are in screen pixels, and the elements are offset from the middle at (960,
  // 540): 960 - 400 = 560 hits the button, 960 + 400 = 1360 the decal, and 960 falls in the gap
  // between them.
  const Case cases[] = {{{560.f, 540.f}, true}, {{1360.f, 540.f}, false}, {{960.f, 540.f}, false}};
  for (const Case& c : cases) {
    engine::Input::QueueEvent(engine::MouseMoveEvent{c.pointer});
    // The move is only queued above; a frame has to run before the pointer is at its new place.
    Frames(1);
    EXPECT_EQ(gui->HasElementAtMousePos(), c.over) << c.pointer.x;
  }
}

TEST_F(GUIManagerTest, InitListensToSceneLoadsOnce) {
  engine::GameObject& loading = world.CreateGameObject("Loading", &gui->LayerLoading->transform());
  loading.SetActive(false);
  gui->LoadingUI = &loading.AddComponent<UILoading>();
  gui->Init();
  // The second call must not subscribe again, or each load event would be handled twice.
  gui->Init();
  EventGlobalManager* events = EventGlobalManager::Instance();
  EXPECT_EQ(events->OnStartLoadScene.listenerCount(), 1);
  EXPECT_EQ(events->OnFinishLoadScene.listenerCount(), 1);
  events->OnStartLoadScene.Dispatch();
  EXPECT_TRUE(loading.activeSelf());
  // Called directly, so this checks the hiding itself and not its route through the finish event.
  gui->FinishLoading();
  EXPECT_FALSE(loading.activeSelf());
}

TEST_F(GUIManagerTest, InitClearsTheLayersAndForgetsThePanelsItDestroys) {
  UIPanel* setting = SettingPopupPanel::Show();
  PlayScreenPanel::Show();
  // A handle that turns false once its object is destroyed, which a raw pointer could not tell.
  const engine::Ref<UIPanel> old(setting);
  gui->Init();
  // The records are emptied inside Init, before the objects are really gone. Otherwise a show in
  // the same frame could reuse a panel about to be destroyed.
  EXPECT_THAT(gui->initiedPanels, IsEmpty());
  EXPECT_THAT(gui->showingPopups, IsEmpty());
  EXPECT_TRUE(gui->ScreenStack.empty());
  Frames(1);  // destroys take effect at the end of the frame
  EXPECT_FALSE(old);
  // With the old record gone, this has to build a new copy from the template.
  UIPanel* again = SettingPopupPanel::Show();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::panel_testing
