// The per-frame input state: presses and releases, the mouse acting as a finger, virtual axes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Scripts a player's events frame by frame and checks what the static Input calls report after
// each step. Frame queues one frame's events and then steps the world, which takes them in, so a
// reading describes the frame stepped last. The state belongs to the live World, and the fixture's
// own World keeps one test's held keys out of the next. A release that arrives in the frame of its
// press is put off to the next step, and an ended finger stays listed for one frame, which is why
// some tests step an extra empty frame.
constexpr float kFrame = 1.f / 60.f;

class InputStateTest : public ::testing::Test {
 protected:
  // Takes the events by value so that each can be moved into the queue. Queueing has to come
  // before Step: an event queued afterwards would not show until the following frame.
  void Frame(std::vector<InputEvent> events = {}) {
    for (auto& e : events) Input::QueueEvent(std::move(e));
    world.Step(kFrame);
  }
  World world;
};

struct KeyReading {
  bool held, down, up;
  // Comparing the three flags as one value lets a test state the whole expected reading, so a
  // wrong flag cannot slip by unchecked.
  friend bool operator==(const KeyReading&, const KeyReading&) = default;
};
KeyReading Read(KeyCode key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }

TEST_F(InputStateTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  Frame({KeyEvent{KeyCode::Space, true}});
  EXPECT_EQ(Read(KeyCode::Space), (KeyReading{true, true, false}));
  Frame({KeyEvent{KeyCode::Space, true}});  // auto-repeat is no second press
  EXPECT_EQ(Read(KeyCode::Space), (KeyReading{true, false, false}));
  Frame({KeyEvent{KeyCode::Space, false}});
  EXPECT_EQ(Read(KeyCode::Space), (KeyReading{false, false, true}));
  Frame();
  EXPECT_EQ(Read(KeyCode::Space), (KeyReading{false, false, false}));
  EXPECT_EQ(Read(KeyCode::A), (KeyReading{false, false, false}));
}

// P's release is put off because P went down in this same frame, and P's second press must queue
// behind that release. Q has nothing waiting, so its press goes through at once.
TEST_F(InputStateTest, ReleaseInTheFrameOfThePressWaitsForTheNextFrameHoldingBackOnlyItsKey) {
  Frame({KeyEvent{KeyCode::P, true}, KeyEvent{KeyCode::P, false}, KeyEvent{KeyCode::Q, true},
         KeyEvent{KeyCode::P, true}});
  EXPECT_EQ(Read(KeyCode::P), (KeyReading{true, true, false}));
  EXPECT_EQ(Read(KeyCode::Q), (KeyReading{true, true, false})) << "other keys go on";
  Frame();
  // The second step applies the waiting release and then the waiting press, so P reads held, down
  // and up together. Had the second press overtaken the release, P would end up not held.
  EXPECT_EQ(Read(KeyCode::P), (KeyReading{true, true, true})) << "P's later press kept its place";
  EXPECT_EQ(Read(KeyCode::Q), (KeyReading{true, false, false}));
}

// The mouse counts as one source here: once its release is put off, its later move waits too, so
// the release still happens at (10, 10). Finger 1 is another source and begins in the first frame,
// which makes two touches.
TEST_F(InputStateTest, ClickInOneFrameIsPressedThenReleasedWhereItWasLetGo) {
  Frame({MouseButtonEvent{0, true, {10, 10}}, MouseButtonEvent{0, false, {10, 10}},
         MouseMoveEvent{{40, 40}}, TouchEvent{1, TouchPhase::Began, {5, 5}}});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 10)) << "the move waits behind the release";
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), Vector2(40, 40));
}

TEST_F(InputStateTest, MouseLeftButtonIsFingerZeroThroughItsPhases) {
  Frame({MouseMoveEvent{{10, 10}}});
  EXPECT_EQ(Input::touchCount(), 0) << "hovering is no touch";
  Frame({MouseButtonEvent{0, true, {100, 200}}});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // The delta is measured from the last frame's position: (130, 190) minus (100, 200) is (30,
  // -10). Keeping just the last move would give (20, -5).
  Frame({MouseMoveEvent{{110, 195}}, MouseMoveEvent{{130, 190}}});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10)) << "moves add up within a frame";
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  Frame({MouseButtonEvent{0, false, {130, 190}}});
  ASSERT_EQ(Input::touchCount(), 1) << "an ended finger is listed in the frame it ended";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 190));
}

// Button 7 is fed as an event as well as read, so a number out of range must be harmless on both
// paths. The blank touch has fingerId 0, the same as the left button's finger, so callers need
// touchCount to tell the two apart.
TEST_F(InputStateTest, RightButtonIsNoFingerAndOutOfRangeButtonsReadFalse) {
  Frame({MouseButtonEvent{1, true, {5, 5}}, MouseButtonEvent{7, true, {5, 5}}});
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0) << "an index past the list reads a blank touch";
}

TEST_F(InputStateTest, FingersAreListedInTheOrderTheyWentDown) {
  Frame({TouchEvent{2, TouchPhase::Began, {1, 1}}, TouchEvent{1, TouchPhase::Began, {2, 2}}});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Frame({TouchEvent{2, TouchPhase::Ended, {1, 1}}});
  // The first step lists finger 2 as ended and this one drops it, which moves finger 1 from index
  // 1 to index 0. An index is therefore no lasting handle on a finger; fingerId is.
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputStateTest, AFingerAtTheIntLimitIsAFingerOfItsOwn) {
  // Another device may hand on any finger number; the release of the largest still waits for
  // the frame after its press.
  constexpr int kLargest = std::numeric_limits<int>::max();
  Frame({TouchEvent{kLargest, TouchPhase::Began, {1, 1}}, TouchEvent{kLargest, TouchPhase::Ended, {1, 1}}});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, kLargest);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

struct AxisCase {
  // Becomes the last part of the generated test's name, so it must be unique in the list and hold
  // just letters, digits and underscores.
  const char* name;
  std::vector<InputEvent> events;
  const char* axis;
  // The value expected after a single frame; raw readings do not ease in, so one step is enough.
  float raw;
};

class AxisRawTest : public InputStateTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisRawTest, Reads) {
  Frame(GetParam().events);
  EXPECT_NEAR(Input::GetAxisRaw(GetParam().axis), GetParam().raw, 1e-5f);
}

// The stick figures fit a dead zone of 0.19 with the rest stretched back to 0..1: (0.595 - 0.19) /
// 0.81 = 0.5, and 0.8 gives 0.61 / 0.81 = 0.7530864. Sources are compared after that step and by
// size without sign, so the stick's -0.753 beats the scripted 0.4, and the result keeps its minus.
// Opposite keys cancel to 0 within the keys' own value. A KeyEvent written without its second
// value counts as a press.
INSTANTIATE_TEST_SUITE_P(
    Sources, AxisRawTest,
    ::testing::Values(
        AxisCase{"Nothing", {}, "Horizontal", 0.f},
        AxisCase{"D", {KeyEvent{KeyCode::D}}, "Horizontal", 1.f},
        AxisCase{"LeftArrow", {KeyEvent{KeyCode::LeftArrow}}, "Horizontal", -1.f},
        AxisCase{"OppositeKeysCancel", {KeyEvent{KeyCode::A}, KeyEvent{KeyCode::D}}, "Horizontal", 0.f},
        AxisCase{"W", {KeyEvent{KeyCode::W}}, "Vertical", 1.f},
        AxisCase{"DownArrow", {KeyEvent{KeyCode::DownArrow}}, "Vertical", -1.f},
        AxisCase{"WIsNotHorizontal", {KeyEvent{KeyCode::W}}, "Horizontal", 0.f},
        AxisCase{"StickInsideDeadZone", {GamepadAxisEvent{GamepadAxis::LeftX, 0.15f}}, "Horizontal", 0.f},
        AxisCase{"StickRescaledPastDeadZone",
                 {GamepadAxisEvent{GamepadAxis::LeftX, 0.595f}}, "Horizontal", 0.5f},
        AxisCase{"StickFull", {GamepadAxisEvent{GamepadAxis::LeftY, -1.f}}, "Vertical", -1.f},
        AxisCase{"RightStickLooks", {GamepadAxisEvent{GamepadAxis::RightX, 1.f}}, "Horizontal1", 1.f},
        AxisCase{"LeftStickDoesNotLook", {GamepadAxisEvent{GamepadAxis::LeftX, 1.f}}, "Horizontal1", 0.f},
        AxisCase{"LookKeys", {KeyEvent{KeyCode::PageUp}}, "Vertical1", 1.f},
        AxisCase{"Scripted", {AxisEvent{"Vertical", -0.25f}}, "Vertical", -0.25f},
        AxisCase{"LargestMagnitudeWins",
                 {AxisEvent{"Horizontal", 0.4f}, GamepadAxisEvent{GamepadAxis::LeftX, -0.8f}},
                 "Horizontal", -0.7530864f},
        AxisCase{"KeyBeatsWeakerStick",
                 {KeyEvent{KeyCode::A}, GamepadAxisEvent{GamepadAxis::LeftX, 0.5f}}, "Horizontal", -1.f},
        AxisCase{"ScriptedValueIsClamped", {AxisEvent{"Horizontal", 3.f}}, "Horizontal", 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys ease at 3 units a second, which is 0.05 a frame at 60 frames a second. One frame gives
// 0.05, and the 25 after it would reach 1.3, so the value has to stop at 1.
TEST_F(InputStateTest, GetAxisEasesTheKeysInSnapsOnReversalAndEasesOut) {
  Frame({KeyEvent{KeyCode::D}});
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.f * kFrame, 1e-5f);
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
  // Reversal drops the old value to 0 before easing, so the result is -0.05. Easing down from 1
  // would read 0.95, still pointing the old way. The release after it takes 0.05 off again and
  // lands on exactly 0.
  Frame({KeyEvent{KeyCode::D, false}, KeyEvent{KeyCode::A}});
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.f * kFrame, 1e-5f) << "reversal passes through rest";
  Frame({KeyEvent{KeyCode::A, false}});
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
}

// Ten pixels of drag in a frame make a look value of 1, so the move by (10, -4) reads 1 and -0.4.
// The value comes from this frame's motion alone, which is why an idle frame brings it back to 0.
TEST_F(InputStateTest, DraggingThePointerLooksUnlessTheUiTookThePress) {
  Frame({MouseMoveEvent{{100, 100}}});
  Frame({MouseMoveEvent{{150, 100}}});
  EXPECT_EQ(Input::GetAxisRaw("Horizontal1"), 0.f) << "moving without a button held is no look";

  Frame({MouseButtonEvent{0, true, {150, 100}}});
  Frame({MouseMoveEvent{{160, 96}}});
  EXPECT_NEAR(Input::GetAxisRaw("Horizontal1"), 1.f, 1e-5f);
  EXPECT_NEAR(Input::GetAxisRaw("Vertical1"), -0.4f, 1e-5f);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal1"), 0.f) << "a still pointer stops the turn";

  // Finger 0 is the left button's finger, so claiming it shuts off the mouse drag too. The claim
  // lasts through the frame that lists the finger as ended and is gone once the next step drops
  // it.
  Input::ClaimTouch(0);
  Frame({MouseMoveEvent{{170, 96}}});
  EXPECT_EQ(Input::GetAxisRaw("Horizontal1"), 0.f);
  Frame({MouseButtonEvent{0, false, {170, 96}}});
  Frame();
  EXPECT_FALSE(Input::IsTouchClaimed(0)) << "the claim ends with the finger";

  // The right button makes no touch, so this drag is read from the mouse itself: 5 pixels to the
  // left give -0.5.
  Frame({MouseButtonEvent{1, true, {170, 96}}});
  Frame({MouseMoveEvent{{165, 96}}});
  EXPECT_NEAR(Input::GetAxisRaw("Horizontal1"), -0.5f, 1e-5f) << "any held button drags the view";
}

TEST_F(InputStateTest, AClickFarFromThePointerTurnsNothing) {
  Frame({MouseMoveEvent{{640, 130}}});
  // A scripted click, or a fast move and press within one frame: the pointer jumps to where
  // the button goes down, which is no drag.
  Frame({MouseButtonEvent{0, true, {640, 360}}});
  EXPECT_EQ(Input::GetAxisRaw("Vertical1"), 0.f);
  // The button was held before this frame, so the 10 pixels up to the release do count, even
  // though it is no longer held when the frame is read.
  Frame({MouseButtonEvent{0, false, {640, 370}}});
  EXPECT_NEAR(Input::GetAxisRaw("Vertical1"), 1.f, 1e-5f) << "the motion up to the release drags";
  Frame({MouseMoveEvent{{100, 100}}, MouseButtonEvent{1, true, {100, 100}}});
  EXPECT_EQ(Input::GetAxisRaw("Horizontal1"), 0.f);
}

// Finger 2 moves 50 pixels against finger 1's 5, so if the claimed finger counted at all the
// reading would be far from 0.5.
TEST_F(InputStateTest, FingerDragLooksAndClaimedFingerDoesNot) {
  Frame({TouchEvent{1, TouchPhase::Began, {0, 0}}, TouchEvent{2, TouchPhase::Began, {500, 0}}});
  Input::ClaimTouch(2);  // say, the joystick
  Frame({TouchEvent{1, TouchPhase::Moved, {0, 5}}, TouchEvent{2, TouchPhase::Moved, {500, 50}}});
  EXPECT_NEAR(Input::GetAxisRaw("Vertical1"), 0.5f, 1e-5f);
}

TEST_F(InputStateTest, UnknownAxisReadsZeroAndIsReportedOnce) {
  std::vector<std::string> errors;
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // Both calls share one misspelt name, so the single expected error shows that the report is
  // remembered across GetAxisRaw and GetAxis.
  EXPECT_EQ(Input::GetAxisRaw("Horizontl"), 0.f);
  EXPECT_EQ(Input::GetAxis("Horizontl"), 0.f);
  // The sink holds a reference to the local errors, so it is removed before the ASSERT below can
  // leave the test early.
  log::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Horizontl\""), std::string::npos);
}

TEST_F(InputStateTest, RumbleIsRecordedClampedAndSentToTheDevice) {
  EXPECT_EQ(Input::lastRumble(), nullptr);
  std::vector<std::pair<float, float>> sent;
  Input::SetRumbleOutput([&](float s, float t) { sent.emplace_back(s, t); });
  Frame();
  Input::Rumble(1.5f, -1.f);
  // With no output set, the next rumble is still recorded and counted but not sent, so two are
  // counted and one is delivered. Clearing it also drops the lambda's reference to sent before
  // that vector goes away.
  Input::SetRumbleOutput(nullptr);
  Input::Rumble(0.25f, 0.1f);
  ASSERT_NE(Input::lastRumble(), nullptr);
  EXPECT_EQ(Input::lastRumble()->strength, 0.25f);
  // The record carries the number of the frame it was made in: 1, after the single step above.
  EXPECT_EQ(Input::lastRumble()->frame, 1);
  EXPECT_EQ(Input::rumbleCount(), 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::make_pair(1.f, 0.f));
}

// Uses no fixture, because a World held by one would be alive beside these two. The inner block
// destroys the first World before the second is built, so a key still held in the first would show
// up here if the state outlived its World.
TEST(InputWorlds, EachWorldHasItsOwnStateAndDevShortcutsAreOffByDefault) {
  EXPECT_FALSE(Input::devShortcuts());
  {
    World first;
    Input::QueueEvent(KeyEvent{KeyCode::E});
    first.Step(kFrame);
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
  }
  World second;
  second.Step(kFrame);
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

}  // namespace
}  // namespace engine
