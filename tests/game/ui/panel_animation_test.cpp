// A panel's appear and close steps: the entry and exit animations on game or real time, the
// self-close timer and the open sound.
#include "game/ui/ui_panel.h"

#include <gmock/gmock.h>

#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "game/ui/popup_no_internet.h"
#include "game/ui/popup_warning.h"
#include "engine/ui/text.h"
#include "panel_fixture.h"

namespace game::panel_testing {
namespace {

constexpr float kWidth = 1920.f;   // the fixture's screen, in canvas units at scale 1
// Moves are measured against these sizes: entries start a full width or height away, and exits end
// a quarter of one away, at 480 or 270 units.
constexpr float kHeight = 1080.f;

// One screen, created once; each test sets its animations and runs its appear or close step.
class PanelAnimationTest : public PanelFixture {
 protected:
  PanelAnimationTest() {
    AddTemplate<PlayScreenPanel>("PlayScreen");
    // Show runs the appear step once with no animation set, which leaves animInCompleted at 0.
    // Tests that expect a count of 1 rely on this.
    panel = PlayScreenPanel::Show();  // shown, but not yet laid out
    panel->animInTime = 0.5f;
    panel->animOutTime = 0.5f;
  }

  // Switches the panel back on first, because an earlier case may have closed it. The 0 passed to
  // OnAppear sets no self-close timer, so the panel stays until the test closes it.
  void Appear(ANIM_IN anim) {
    panel->animIn = anim;
    panel->gameObject().SetActive(true);
    panel->OnAppear(0.f);
  }
  void Disappear(ANIM_OUT anim) {
    panel->animOut = anim;
    // Exits are checked as offsets from the centre, and a finished exit leaves the Root where it
    // ended. Without this reset the next case would start from that displaced spot.
    panel->Root->SetLocalPosition(engine::Vector3(0.f));
    panel->Close(false);
  }
  engine::Vector3 Position() const { return panel->Root->localPosition(); }

  PlayScreenPanel* panel = nullptr;
};

TEST_F(PanelAnimationTest, EntryMovesStartAScreenAwayFadeInAndEndInPlace) {
  struct Case {
    ANIM_IN anim;
    engine::Vector3 start;
  };
  const Case cases[] = {
      {ANIM_IN::FROM_TOP, {0.f, kHeight, 0.f}},
      {ANIM_IN::FROM_BOT, {0.f, -kHeight, 0.f}},
      {ANIM_IN::FROM_LEFT, {-kWidth, 0.f, 0.f}},
      {ANIM_IN::FROM_RIGHT, {kWidth, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anim));
    // The same panel goes through all four cases and its counter keeps growing, so each case
    // compares with the count it started from.
    const int completedBefore = panel->animInCompleted;
    Appear(c.anim);
    // No frame has been stepped since Appear, so the start pose must be set within OnAppear
    // itself. Otherwise the panel would flash at its resting place for a frame.
    EXPECT_EQ(Position(), c.start);
    EXPECT_FLOAT_EQ(panel->RootGraphic->alpha, 0.f);
    Run(0.25f);
    // On its way: strictly between the start and the resting place.
    const engine::Vector3 atQuarter = Position();
    // A positive dot product means the panel is still on the side it came from, and the shorter
    // length means it has moved inwards. Neither check depends on the easing curve.
    EXPECT_GT(glm::dot(atQuarter, c.start), 0.f);
    EXPECT_LT(glm::length(atQuarter), glm::length(c.start));
    EXPECT_EQ(panel->animInCompleted, completedBefore);
    // Brings the total to 0.55 s, just past the 0.5 s animation, so the end pose must be exact and
    // the completion reported once.
    Run(0.3f);
    EXPECT_EQ(Position(), engine::Vector3(0.f));
    EXPECT_FLOAT_EQ(panel->RootGraphic->alpha, 1.f);
    EXPECT_EQ(panel->animInCompleted, completedBefore + 1);
  }
}

TEST_F(PanelAnimationTest, AScaleEntryGrowsFromJustBelowFullSize) {
  Appear(ANIM_IN::FROM_SCALE);
  EXPECT_FLOAT_EQ(panel->Root->localScale().x, 0.94f);
  // 33 frames cover the 0.5 s animation with a few to spare.
  Run(0.55f);
  EXPECT_FLOAT_EQ(panel->Root->localScale().x, 1.f);
  EXPECT_EQ(panel->animInCompleted, 1);
}

TEST_F(PanelAnimationTest, TheEntryWaitsForItsDelay) {
  panel->delayAnimIn = 0.5f;
  Appear(ANIM_IN::FROM_TOP);
  // The delay ends at 0.5 s and the move at 1.0 s. At 0.45 s the panel must still be held at its
  // start, invisible, and at 1.05 s it must have arrived.
  Run(0.45f);
  EXPECT_EQ(Position(), engine::Vector3(0.f, kHeight, 0.f));
  EXPECT_FLOAT_EQ(panel->RootGraphic->alpha, 0.f);
  Run(0.6f);
  EXPECT_EQ(Position(), engine::Vector3(0.f));
  EXPECT_EQ(panel->animInCompleted, 1);
}

TEST_F(PanelAnimationTest, WhilePausedOnlyUnscaledPanelsAnimate) {
  struct Case {
    bool unscaleTime;
    bool arrives;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.unscaleTime);
    panel->unscaleTime = c.unscaleTime;
    panel->animInCompleted = 0;
    // Paused before the appear step, so the scaled case makes no progress at all. Appear puts the
    // Root back at the bottom, so the second case cannot pass on the position the first one left.
    engine::Time::SetTimeScale(0.f);
    Appear(ANIM_IN::FROM_BOT);
    Run(1.f);
    EXPECT_EQ(Position() == engine::Vector3(0.f), c.arrives);
    EXPECT_EQ(panel->animInCompleted > 0, c.arrives);
    engine::Time::SetTimeScale(1.f);
    // The scaled entry was only held by the pause, not dropped: with time running again it
    // finishes from where it stood. For the unscaled case this second changes nothing.
    Run(1.f);
    EXPECT_EQ(Position(), engine::Vector3(0.f));
  }
}

TEST_F(PanelAnimationTest, AFadeEntryNeedsACanvasGroup) {
  struct Case {
    bool withGroup;
    int completions;
  };
  // Kept apart from the panel, because the second case clears RootGraphic and the group's alpha is
  // still checked afterwards.
  engine::CanvasGroup* group = panel->RootGraphic.get();
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.withGroup);
    panel->RootGraphic = c.withGroup ? group : nullptr;
    panel->animInCompleted = 0;
    int fired = 0;
    // The listener from the previous case holds a reference to that case's `fired`, which is gone
    // by now, so it has to be removed before this case can raise the event.
    panel->animInCompletedEvent.RemoveAllListeners();
    panel->animInCompletedEvent.AddListener([&] { ++fired; });
    Appear(ANIM_IN::FADE_ALPHA);
    if (c.withGroup) {
      EXPECT_FLOAT_EQ(group->alpha, 0.f);
    }
    Run(1.f);
    EXPECT_EQ(fired, c.completions);
    EXPECT_EQ(panel->animInCompleted, c.completions);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // In the case without a group the alpha is still 1 from the case before, which shows that the
    // entry did not touch a group it no longer refers to. The order of the two cases matters for
    // this.
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
  }
}

TEST_F(PanelAnimationTest, ExitMovesGoAQuarterScreenThenHide) {
  struct Case {
    ANIM_OUT anim;
    engine::Vector3 end;
  };
  const Case cases[] = {
      {ANIM_OUT::TO_TOP, {0.f, 0.25f * kHeight, 0.f}},
      {ANIM_OUT::TO_BOT, {0.f, -0.25f * kHeight, 0.f}},
      {ANIM_OUT::TO_LEFT, {-0.25f * kWidth, 0.f, 0.f}},
      {ANIM_OUT::TO_RIGHT, {0.25f * kWidth, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anim));
    // The previous case ended with the panel hidden. This brings it back without an entry
    // animation that could overlap the exit.
    Appear(ANIM_IN::NONE);
    int fired = 0;
    panel->animOutCompletedEvent.RemoveAllListeners();
    panel->animOutCompletedEvent.AddListener([&] { ++fired; });
    Disappear(c.anim);
    Run(0.25f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_LT(panel->RootGraphic->alpha, 1.f);
    EXPECT_GT(glm::dot(Position(), c.end), 0.f);
    EXPECT_LT(glm::length(Position()), glm::length(c.end));
    Run(0.3f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // The Root is not moved back when the panel hides, so the final offset can still be read here,
    // for example 270 units up for TO_TOP.
    EXPECT_EQ(Position(), c.end);
    EXPECT_FLOAT_EQ(panel->RootGraphic->alpha, 0.f);
    EXPECT_EQ(fired, 1);
  }
}

TEST_F(PanelAnimationTest, APausedScaleExitFadesOnRealTimeButHidesOnGameTime) {
  panel->unscaleTime = true;
  // Run still counts unscaled frames, so the paused second is long enough for the 0.5 s fade. The
  // panel stays active afterwards because hiding follows the shrink, not the fade.
  engine::Time::SetTimeScale(0.f);
  Disappear(ANIM_OUT::TO_SCALE);
  Run(1.f);
  EXPECT_FLOAT_EQ(panel->RootGraphic->alpha, 0.f);    // the fade ran on real time
  EXPECT_FLOAT_EQ(panel->Root->localScale().x, 1.f);  // the shrink waits for the game
  EXPECT_TRUE(panel->gameObject().activeSelf());
  engine::Time::SetTimeScale(1.f);
  Run(0.55f);
  EXPECT_FLOAT_EQ(panel->Root->localScale().x, 0.94f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(PanelAnimationTest, AnExitWithNothingToAnimateHidesAtOnce) {
  // A fade-out without a group, or a move without a Root, could never finish.
  struct Case {
    ANIM_OUT anim;
    bool withGroup;
    bool withRoot;
  };
  const Case cases[] = {{ANIM_OUT::FADE_ALPHA, false, true}, {ANIM_OUT::TO_LEFT, true, false}};
  const engine::Ref<engine::CanvasGroup> group = panel->RootGraphic;
  const engine::Ref<engine::Transform> root = panel->Root;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anim));
    Appear(ANIM_IN::NONE);
    panel->RootGraphic = c.withGroup ? group : nullptr;
    // Close is called directly instead of through Disappear, which moves the Root and so cannot be
    // used once the Root is cleared.
    panel->animOut = c.anim;
    panel->Root = c.withRoot ? root : nullptr;
    // A new capture for each case, so the warning from the first cannot satisfy the check in the
    // second.
    engine::LogCapture log;
    panel->Close(false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("hiding at once", engine::LogLevel::Warning));
    // Put back so that the next Appear has a Root to work with. The group needs no such line, as
    // each case assigns it anew.
    panel->Root = root;
  }
}

TEST_F(PanelAnimationTest, WithoutAnExitAnimationClosingHidesAtOnceAndCancelsTheTimer) {
  panel->OnAppear(2.f);
  // The dismiss time passed to OnAppear becomes a delayed call to Close, which is looked up by
  // name.
  EXPECT_TRUE(panel->IsInvoking("Close"));
  panel->Close(false);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // Without a name this asks for any pending call. One left behind could close the panel again
  // after it had been shown anew.
  EXPECT_FALSE(panel->IsInvoking());
}

class SelfClosingPopupTest : public PanelFixture {
 protected:
  SelfClosingPopupTest() { AddTemplate<PopupNoInternet>("PopupNoInternet"); }
  // Asks the manager for the popup each time instead of keeping a pointer, so the checks see the
  // instance it currently holds under that id.
  UIPanel* popup() const { return gui->GetPanel(UI_PANEL::PopupNoInternet); }
};

TEST_F(SelfClosingPopupTest, TheNoInternetPopupClosesItselfAfterThreeSecondsOfGameTime) {
  PopupNoInternet::Show();
  ASSERT_NE(popup(), nullptr);
  Run(2.9f);
  EXPECT_TRUE(popup()->gameObject().activeSelf());
  Run(0.15f);
  EXPECT_FALSE(popup()->gameObject().activeSelf());
  EXPECT_EQ(gui->GetTopPopup(), nullptr);  // closing dismissed it
}

TEST_F(SelfClosingPopupTest, ShowingItAgainRestartsTheThreeSeconds) {
  PopupNoInternet::Show();
  Run(2.f);
  PopupNoInternet::Show();
  Run(2.f);  // four seconds after the first showing
  // The second Show came at 2 s and started a new count, so only 2 of its 3 s have passed. The
  // last run takes that count to 3.05 s.
  EXPECT_TRUE(popup()->gameObject().activeSelf());
  Run(1.05f);
  EXPECT_FALSE(popup()->gameObject().activeSelf());
}

TEST_F(SelfClosingPopupTest, APausedGameHoldsTheTimer) {
  PopupNoInternet::Show();
  engine::Time::SetTimeScale(0.f);
  Run(5.f);
  EXPECT_TRUE(popup()->gameObject().activeSelf());
  engine::Time::SetTimeScale(1.f);
  Run(3.05f);
  EXPECT_FALSE(popup()->gameObject().activeSelf());
}

TEST_F(PanelFixture, TheWarningPopupShowsItsMessageForItsDuration) {
  PopupWarning& warning = AddTemplate<PopupWarning>("PopupWarning");
  // The label must be in place before Show, because the popup shown is a copy made from this
  // template.
  engine::GameObject& label = world.CreateGameObject("Message", &warning.transform());
  warning.MessageText = &label.AddComponent<engine::Text>();
  PopupWarning::Show("Thanks for your feedback!", 2.f);
  auto* shown = static_cast<PopupWarning*>(gui->GetPanel(UI_PANEL::PopupWarning));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->MessageText->text, "Thanks for your feedback!");
  // The copy's MessageText has to point into the copy. If it still pointed at the template, the
  // message would be written to a label nobody sees.
  EXPECT_NE(shown->MessageText.get(), warning.MessageText.get());  // the copy's own label
  Run(1.9f);
  EXPECT_TRUE(shown->gameObject().activeSelf());
  Run(0.15f);
  EXPECT_FALSE(shown->gameObject().activeSelf());
}

TEST_F(PanelFixture, AppearingPlaysThePanelsOpenSound) {
  std::vector<TYPE_SOUND> played;
  // The hook is a static shared by all panel classes, so one list records both popups in the order
  // they open.
  UIPanel::openSoundPlayer = [&](TYPE_SOUND sound) { played.push_back(sound); };
  AddTemplate<SettingPopupPanel>("PopupSetting");
  RatePopupPanel& rate = AddTemplate<RatePopupPanel>("PopupRate");
  // Set on the template before showing, so the copy inherits it. The settings popup keeps its
  // default, which is why OPEN_POPUP is expected first.
  rate.typeOpenSound = TYPE_SOUND::REWARD;
  SettingPopupPanel::Show();
  RatePopupPanel::Show();
  EXPECT_THAT(played, ::testing::ElementsAre(TYPE_SOUND::OPEN_POPUP, TYPE_SOUND::REWARD));
}

}  // namespace
}  // namespace game::panel_testing
