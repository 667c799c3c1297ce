// The timed notification box with its buttons, the self-hiding note and the HUD dimmer of the
// control blocker.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log_capture.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/button_notification.h"
#include "game/ui/controll_blocker_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_note.h"
#include "game/ui/ui_notification.h"

namespace game::panel_testing {
namespace {

// Holds a world of its own that the tests advance by hand, so each lifetime is counted in exact
// frames and no real clock is involved. The tests build their objects switched off, fill in their
// fields, then switch them on to start the behaviour under test.
class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() { engine::Statics::ResetAll(); }
  // This body runs before `world` is destroyed, so the statics are reset while the objects they
  // may refer to still exist.
  ~OverlayTest() override { engine::Statics::ResetAll(); }

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
    return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  void Run(float seconds) {
    // The small margin absorbs rounding in the summed `t`, which could otherwise add a frame.
    // Run(1.95f) is 117 steps and Run(0.1f) is 6.
    for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) world.Step(1.f / 60.f);
  }

  engine::World world;
};

// A box laid out as the notification's contract says: its text at children 0/0/1/0.
class NotificationBoxTest : public OverlayTest {
 protected:
  NotificationBoxTest() {
    box = &Object("NotificationsUI");
    // Switched off before its components are added, so a test decides when the box first shows and
    // can set the message beforehand.
    box->SetActive(false);
    engine::GameObject& panel = Object("Panel", box);
    engine::GameObject& frame = Object("Box", &panel);
    // The title takes child index 0 of the frame, which makes Content child 1 and completes the
    // path 0/0/1/0. Creating the two in another order would break the lookup.
    Object("Title", &frame).AddComponent<engine::Text>().text = "NOTICE";
    engine::GameObject& content = Object("Content", &frame);
    message = &Object("Message", &content).AddComponent<engine::Text>();
    box->AddComponent<UINotification>();
    box->AddComponent<ButtonNotification>();
    UIController::notificationsUIStatic = box;
  }

  engine::GameObject* box = nullptr;
  engine::Text* message = nullptr;
};

TEST_F(NotificationBoxTest, ShowsTheLastMessageGivenForItsLifetime) {
  UINotification::InitNotification("first", 5.f);
  // The second call replaces both the text and the lifetime, so the box must close after 2 s and
  // not after 5. The checks fall just before and just after that, at 1.95 s and 2.05 s.
  UINotification::InitNotification("No Video reward! Please try again later!", 2.f);
  box->SetActive(true);
  EXPECT_EQ(message->text, "No Video reward! Please try again later!");
  Run(1.95f);
  EXPECT_TRUE(box->activeSelf());
  Run(0.1f);
  EXPECT_FALSE(box->activeSelf());
  // The timer counts down, and the box closes on the frame that takes it below zero.
  EXPECT_LT(box->GetComponent<UINotification>()->existTimer, 0.f);
}

TEST_F(NotificationBoxTest, SwitchedOffEarlyAndOnAgainItsLifetimeRestarts) {
  UINotification::InitNotification("Thanks for your feedback!", 2.f);
  box->SetActive(true);
  Run(1.5f);
  box->SetActive(false);
  Run(1.f);
  box->SetActive(true);
  // A timer carried over from the first showing would have had only 0.5 s left and would have
  // closed the box by now. A fresh 2 s still has 0.5 s to go, which the last 0.55 s uses up.
  Run(1.5f);  // three and a half seconds since it first showed
  EXPECT_TRUE(box->activeSelf());
  Run(0.55f);
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(NotificationBoxTest, ItsLifetimeIsGameTime) {
  UINotification::InitNotification("paused", 1.f);
  box->SetActive(true);
  engine::Time::SetTimeScale(0.f);
  // With the time scale at 0 these steps add no game time, so even three times the lifetime leaves
  // the box open. The full second is still to come after the scale returns to 1.
  Run(3.f);
  EXPECT_TRUE(box->activeSelf());
  engine::Time::SetTimeScale(1.f);
  Run(1.05f);
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(NotificationBoxTest, BothButtonsCloseTheBox) {
  for (void (ButtonNotification::*click)() : {&ButtonNotification::OnButtonBackClicked,
                                               &ButtonNotification::OnButtonOKClicked}) {
    // The lifetime is 10 s and no frame is stepped, so only the click can have closed the box. The
    // second pass also shows that a box closed by a button can be opened again.
    UINotification::InitNotification("hello", 10.f);
    box->SetActive(true);
    (box->GetComponent<ButtonNotification>()->*click)();
    EXPECT_FALSE(box->activeSelf());
  }
}

TEST_F(OverlayTest, ABoxWithoutTheTextAtItsPathSaysSoAndStillCloses) {
  engine::GameObject& box = Object("NotificationsUI");
  box.SetActive(false);
  Object("Panel", &box);  // no deeper children
  box.AddComponent<UINotification>();
  UINotification::InitNotification("lost", 1.f);
  // Capturing starts before the box is switched on, because the error is logged during SetActive
  // and not on a later frame.
  engine::LogCapture log;
  box.SetActive(true);
  EXPECT_TRUE(log.Contains("no text at child path 0/0/1/0", engine::LogLevel::Error));
  Run(1.05f);
  EXPECT_FALSE(box.activeSelf());
}

TEST_F(OverlayTest, ANoteHidesItselfAfterItsDurationEachTimeItShows) {
  engine::GameObject& noteObject = Object("Note");
  noteObject.SetActive(false);
  UINote& note = noteObject.AddComponent<UINote>();
  EXPECT_FLOAT_EQ(note.existDuration, 1.5f);
  // The second showing proves that the timer is refilled on each enable, since the first one
  // leaves it below zero.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    noteObject.SetActive(true);
    Run(1.45f);
    EXPECT_TRUE(noteObject.activeSelf());
    Run(0.1f);
    EXPECT_FALSE(noteObject.activeSelf());
    EXPECT_LT(note.timer, 0.f);
  }
}

TEST_F(OverlayTest, TheControlBlockerHidesTheHudWhileItIsOn) {
  engine::GameObject& hud = Object("InGameUI");
  engine::CanvasGroup* groups[5];
  for (int i = 0; i < 5; ++i) {
    groups[i] = &Object("Element" + std::to_string(i), &hud).AddComponent<engine::CanvasGroup>();
  }
  engine::GameObject& blockerObject = Object("ControlBlocker");
  // Kept off until the five groups are assigned, because switching the blocker on fades them at
  // once.
  blockerObject.SetActive(false);
  auto& blocker = blockerObject.AddComponent<ControllBlockerController>();
  blocker.elementHidersRemain = groups[0];
  blocker.elementBuffManager = groups[1];
  blocker.elementButtonSetting = groups[2];
  blocker.elementButtonBuff = groups[3];
  blocker.elementTimerContainer = groups[4];

  blockerObject.SetActive(true);
  EXPECT_EQ(ControllBlockerController::Instance.get(), &blocker);
  for (const engine::CanvasGroup* group : groups) EXPECT_FLOAT_EQ(group->alpha, 0.f);
  blockerObject.SetActive(false);
  for (const engine::CanvasGroup* group : groups) EXPECT_FLOAT_EQ(group->alpha, 1.f);
  // The blocker's object is off here, so these calls show that both methods change the groups
  // directly and do not depend on the object being active.
  blocker.BlurUI();
  for (const engine::CanvasGroup* group : groups) EXPECT_FLOAT_EQ(group->alpha, 0.f);
  blocker.UnblurUI();
  for (const engine::CanvasGroup* group : groups) EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

}  // namespace
}  // namespace game::panel_testing
