// The on-screen joystick: readings from a drag, the keys and the gamepad, the dead zone and
// the knob that shows it.
#include <gtest/gtest.h>

#include "engine/ui/joystick.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Puts a joystick pad with a knob on the screen and checks its reading against mouse, touch, key
// and gamepad events. SetUp builds the pad, links the knob as its handle and runs a frame, so
// every test starts from a finished layout. Events go in through Frame, Reading takes both axes
// together, and the knob's anchoredPosition is compared after a further frame.
class JoystickTest : public testing::UiFixture {
 protected:
  // A pad of radius 100 units at the bottom-left, its knob in the middle.
  void SetUp() override {
    pad = &Element("Joystick", nullptr, {200, 200}, {200, 200}, {0, 0}, {0, 0});
    pad->gameObject().AddComponent<Image>().sprite = "Circle";
    joystick = &pad->gameObject().AddComponent<Joystick>();
    knob = &Element("Handle", &pad->transform(), {0, 0}, {80, 80});
    knob->gameObject().AddComponent<Image>().sprite = "Circle";
    joystick->handle = knob;
    Frame();
  }
  Vector2 Reading() const { return {joystick->Horizontal(), joystick->Vertical()}; }

  RectTransform* pad = nullptr;
  RectTransform* knob = nullptr;
  Joystick* joystick = nullptr;
  const Vector2 centre{200, 200};
};

struct DragCase {
  const char* name;
  Vector2 offset;  // from the pad's centre, in pixels (one unit is one pixel on this screen)
  float deadZone;
  AxisOptions axes;
  Vector2 reading;
};

// Takes WithParamInterface, not TestWithParam, because the fixture already derives from Test and a
// second Test base would be ambiguous.
class JoystickDrag : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, ReadsTheOffsetFromTheCentre) {
  const DragCase& c = GetParam();
  joystick->deadZone = c.deadZone;
  joystick->axisOptions = c.axes;
  // Pressing at the centre first makes the move alone responsible for the reading.
  Frame({MouseButtonEvent{0, true, centre}});
  Frame({MouseMoveEvent{centre + c.offset}});
  EXPECT_NEAR(Reading().x, c.reading.x, 1e-5f);
  EXPECT_NEAR(Reading().y, c.reading.y, 1e-5f);
}

// The reading is the offset divided by the radius of 100. (300,400) has length 500 and is cut to
// length 1 along its direction, (0.6,0.8). (10,10) is about 0.14 long, under the 0.2 dead zone, so
// it reads zero. Past the dead zone the value is not rescaled: 25 pixels read 0.25, not a small
// step up from zero.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDrag,
    ::testing::Values(
        DragCase{"HalfRight", {50, 0}, 0.f, AxisOptions::Both, {0.5f, 0}},
        DragCase{"Diagonal", {30, -40}, 0.f, AxisOptions::Both, {0.3f, -0.4f}},
        DragCase{"PastTheRimIsCutToOne", {300, 400}, 0.f, AxisOptions::Both, {0.6f, 0.8f}},
        DragCase{"InsideTheDeadZone", {10, 10}, 0.2f, AxisOptions::Both, {0, 0}},
        DragCase{"JustOutsideTheDeadZone", {0, -25}, 0.2f, AxisOptions::Both, {0, -0.25f}},
        DragCase{"HorizontalOnly", {30, -40}, 0.f, AxisOptions::Horizontal, {0.3f, 0}},
        DragCase{"VerticalOnly", {30, -40}, 0.f, AxisOptions::Vertical, {0, -0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, DragContinuesOutsideThePadAndReleaseCentresIt) {
  Frame({MouseButtonEvent{0, true, centre + Vector2(20, 0)}});
  Frame({MouseMoveEvent{{900, 200}}});
  // x = 900 is 700 pixels from the centre, far off the pad, yet the drag still counts and is held
  // at 1.
  EXPECT_EQ(Reading(), Vector2(1, 0));
  Frame();
  EXPECT_EQ(knob->anchoredPosition, Vector2(100, 0)) << "the knob sits at the rim";
  Frame({MouseButtonEvent{0, false, {900, 200}}});
  EXPECT_EQ(Reading(), Vector2(0, 0));
  Frame();
  EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0));
}

TEST_F(JoystickTest, KeysAndTheLeftStickSteerWhenNoFingerDoes) {
  Frame({KeyEvent{KeyCode::W}});
  EXPECT_EQ(Reading(), Vector2(0, 1));
  Frame({KeyEvent{KeyCode::D}});
  EXPECT_NEAR(Reading().x, 0.70710678f, 1e-5f) << "diagonals are no faster";
  // Both keys go up in the same frame as the stick moves, so the next reading comes from the stick
  // alone.
  Frame({KeyEvent{KeyCode::W, false}, KeyEvent{KeyCode::D, false},
         GamepadAxisEvent{GamepadAxis::LeftX, -1.f}});
  EXPECT_EQ(Reading(), Vector2(-1, 0));
  Frame({MouseButtonEvent{0, true, centre + Vector2(0, 50)}});
  // The stick is still at -1, so an x of 0 shows it is left out, not added.
  EXPECT_EQ(Reading(), Vector2(0, 0.5f)) << "a finger on the pad overrides the stick";
}

TEST_F(JoystickTest, SecondFingerDoesNotTakeOverAndSwitchingOffLetsGo) {
  Frame({TouchEvent{1, TouchPhase::Began, centre + Vector2(50, 0)}});
  // If this finger took over, the reading would turn to -0.5.
  Frame({TouchEvent{2, TouchPhase::Began, centre + Vector2(-50, 0)}});
  EXPECT_EQ(Reading(), Vector2(0.5f, 0));
  Frame({TouchEvent{2, TouchPhase::Ended, centre}});
  EXPECT_EQ(Reading(), Vector2(0.5f, 0)) << "the other finger lifting changes nothing";
  // Finger 1 has sent no Ended event; switching the component off is what drops it.
  joystick->SetEnabled(false);
  joystick->SetEnabled(true);
  EXPECT_EQ(Reading(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine
