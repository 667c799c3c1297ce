// SDL's events as the engine's input: key positions, the flipped y axis, fingers, focus loss.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"

namespace engine {
namespace {

// Builds SDL events by hand, passes them to FeedSdlEvent and checks the engine's Input after the
// next world step, so no real device is needed. The helpers zero the event and fill in a few
// fields, leaving the rest at 0. Positions depend on the screen size that the fixture sets to 800
// by 600: SDL counts y from the top, the engine from the bottom.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made out of a touch; the default of 0
// stands for a real mouse.
SDL_Event MouseButton(int x, int y, bool down, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the World already exists when the size is set. The
  // expected positions in the tests are worked out from these numbers.
  SdlInputTest() { Screen::SetResolution(800, 600, false); }
  void Frame() { world.Step(1.f / 60.f); }
  World world;
};

struct ScancodeCase {
  SDL_Scancode code;
  KeyCode key;
};

TEST_F(SdlInputTest, KeysByTheirPosition) {
  const ScancodeCase cases[] = {
      {SDL_SCANCODE_A, KeyCode::A},           {SDL_SCANCODE_Z, KeyCode::Z},
      {SDL_SCANCODE_1, KeyCode::Alpha1},      {SDL_SCANCODE_9, KeyCode::Alpha9},
      {SDL_SCANCODE_0, KeyCode::Alpha0},      {SDL_SCANCODE_UP, KeyCode::UpArrow},
      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
      {SDL_SCANCODE_KP_ENTER, KeyCode::Return}, {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
  };
  // Each key is released and stepped before the next goes down, so an up reading belongs to the
  // key just tested.
  for (const auto& c : cases) {
    FeedSdlEvent(Key(c.code, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << KeyName(c.key);
    FeedSdlEvent(Key(c.code, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << KeyName(c.key);
  }
}

TEST_F(SdlInputTest, KeyRepeatIsNoNewPress) {
  FeedSdlEvent(Key(SDL_SCANCODE_SPACE, true));
  Frame();
  // This is a key-up carrying the repeat flag. Space stays held, so the flag rules the event out
  // whichever way the key is going.
  FeedSdlEvent(Key(SDL_SCANCODE_SPACE, false, true));
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "a repeated event is not a release either";
}

TEST_F(SdlInputTest, MouseYIsCountedFromTheBottomAndTouchMadeMouseEventsAreDropped) {
  FeedSdlEvent(MouseButton(100, 150, true));
  Frame();
  // 600 - 150 = 450.
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 450));
  FeedSdlEvent(MouseButton(100, 150, false));
  // Had this press got through, the pointer would read (300, 300). The two steps below leave time
  // for an event put off by a frame to appear.
  FeedSdlEvent(MouseButton(300, 300, true, SDL_TOUCH_MOUSEID));
  Frame();
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 450));
}

// The ids start at 1 because 0 is the finger of the left mouse button. SDL gives positions as
// fractions of the window, so (0.25, 0.25) becomes x = 0.25 * 800 = 200 and y = (1 - 0.25) * 600 =
// 450.
TEST_F(SdlInputTest, FingersGetSmallIdsFromOneInScreenPixels) {
  FeedSdlEvent(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f));
  FeedSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  FeedSdlEvent(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.25f));
  FeedSdlEvent(Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f));  // never went down: ignored
  // One step lists the lifted finger as ended and the next drops it, leaving just id 2. The new
  // finger then takes id 1 but is listed second, since the list follows the order of going down.
  Frame();
  Frame();
  FeedSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.f, 0.f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "a lifted finger's id is free again";
}

TEST_F(SdlInputTest, LosingTheFocusReleasesWhatIsHeld) {
  FeedSdlEvent(Key(SDL_SCANCODE_W, true));
  FeedSdlEvent(MouseButton(10, 10, true));
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up or button-up is fed, so the releases checked below come from the focus loss alone.
  FeedSdlEvent(focus);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A)) << "nothing that was not held is released";
}

}  // namespace
}  // namespace engine
