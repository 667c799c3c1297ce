/*
 * Translates SDL events into engine input events and queues them through Input, converting key
 * positions, pad buttons, screen coordinates and finger ids on the way. FeedSdlEvent is the way in
 * and picks a branch by event type. The lookup helpers answer with an empty optional, or 0 for a
 * finger, when there is nothing to pass on, and the event is dropped. The open pad and the finger
 * table are globals that last from one event to the next, so later events can be matched to the
 * pad or finger they belong to.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// One pad drives the game: the first one plugged in.
SDL_GameController* gamepad = nullptr;
// SDL's instance id of the open pad, or -1 when none is open. Axis, button and removal events are
// matched against it.
SDL_JoystickID gamepadId = -1;
// SDL's finger ids are large and arbitrary; the game sees small ones from 1 (0 is the mouse).
std::map<SDL_FingerID, int> fingers;

// Runs of keys that have the same order in both enums are mapped by offset, and the rest one by
// one. Reordering letters, digits or function keys in KeyCode would break the offsets.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode code) {
  // Physical positions, so W/A/S/D move on every keyboard layout.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  }
  // SDL places 0 after 9, while KeyCode has Alpha0 before Alpha1, so 0 is left to the switch.
  // SDL_SCANCODE_3 is two past SDL_SCANCODE_1 and gives Alpha3.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  }
  switch (code) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    default: break;
  }
  // SDL numbers the function keys F1 to F12 in a run, as KeyCode does.
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  }
  return std::nullopt;
}

std::optional<KeyCode> KeyFromPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::GamepadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::GamepadY;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::GamepadBack;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::GamepadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::GamepadRightShoulder;
    default: return std::nullopt;
  }
}

// The triggers are axes to SDL too; they have no counterpart here and end in the empty result.
std::optional<GamepadAxis> StickFromPadAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    default: return std::nullopt;
  }
}

// SDL counts pixels from the top-left corner, y down; the engine from the bottom-left, y up.
Vector2 ScreenPoint(float x, float y) {
  return {x, static_cast<float>(World::current().time().screenHeight) - y};
}

// SDL gives finger positions as fractions of the window, so they are scaled to pixels as well as
// flipped. On an 800 by 600 screen, (0.25, 0.25) becomes (200, 450).
Vector2 FingerPoint(const SDL_TouchFingerEvent& e) {
  const TimeState& t = World::current().time();
  return {e.x * static_cast<float>(t.screenWidth), (1.f - e.y) * static_cast<float>(t.screenHeight)};
}

// A finger going down gets the smallest number not in use: with 1 and 2 down, lifting 1 makes the
// next finger 1 again. An unknown id that is not going down gives 0, which is free as a signal
// because numbering starts at 1.
int FingerFor(SDL_FingerID id, bool began) {
  if (auto it = fingers.find(id); it != fingers.end()) return it->second;
  if (!began) return 0;
  int small = 1;
  while (std::any_of(fingers.begin(), fingers.end(),
                     [small](const auto& entry) { return entry.second == small; })) {
    ++small;
  }
  fingers[id] = small;
  return small;
}

// The loop over key codes takes in the gamepad buttons too, since they are KeyCode values like the
// rest.
void ReleaseEverything() {
  // Lifting keys that are not held does nothing, so this cannot invent a release.
  for (int k = 1; k < kKeyCodeCount; ++k) Input::QueueEvent(KeyEvent{static_cast<KeyCode>(k), false});
  const Vector2 at = Input::mousePosition();
  for (int button = 0; button < 3; ++button) Input::QueueEvent(MouseButtonEvent{button, false, at});
}

void OpenGamepad(int deviceIndex) {
  // While a pad is open, further ones are ignored.
  if (gamepad) return;
  gamepad = SDL_GameControllerOpen(deviceIndex);
  if (!gamepad) return;
  gamepadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad));
  // The callback stays installed after the pad is closed, so it looks at the global each time
  // instead of capturing the pointer. Strength 0.5 drives both motors at 32767, and 0.25 seconds
  // become 250 milliseconds.
  Input::SetRumbleOutput([](float strength, float seconds) {
    if (!gamepad) return;
    const auto motor = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(gamepad, motor, motor, static_cast<Uint32>(seconds * 1000.f));
  });
}

// The removal of a pad other than the open one changes nothing.
void CloseGamepad(SDL_JoystickID id) {
  if (!gamepad || id != gamepadId) return;
  SDL_GameControllerClose(gamepad);
  gamepad = nullptr;
  gamepadId = -1;
  // A removed pad sends no more events, so its sticks are set to rest and its buttons lifted here;
  // otherwise the last values would stay in force.
  for (GamepadAxis axis : {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX,
                           GamepadAxis::RightY}) {
    Input::QueueEvent(GamepadAxisEvent{axis, 0.f});
  }
  // This relies on the gamepad buttons being the last enumerators before Count.
  for (int k = static_cast<int>(KeyCode::GamepadA); k < kKeyCodeCount; ++k) {
    Input::QueueEvent(KeyEvent{static_cast<KeyCode>(k), false});
  }
}

}  // namespace

void FeedSdlEvent(const SDL_Event& event) {
  // The coordinate helpers read the screen size from the current world, so without one the event
  // is dropped.
  if (!World::exists()) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The system's auto-repeat is dropped, leaving one down event for each press.
      if (event.key.repeat) return;
      if (auto key = KeyFromScancode(event.key.keysym.scancode)) {
        Input::QueueEvent(KeyEvent{*key, event.type == SDL_KEYDOWN});
      }
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events say it already
      Input::QueueEvent(MouseMoveEvent{ScreenPoint(static_cast<float>(event.motion.x),
                                                   static_cast<float>(event.motion.y))});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      // SDL numbers the middle button before the right one, the engine the other way round, so the
      // buttons are mapped by name. Extra buttons keep -1 and are dropped.
      int button = -1;
      if (event.button.button == SDL_BUTTON_LEFT) button = 0;
      if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
      if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
      if (button < 0) return;
      Input::QueueEvent(MouseButtonEvent{button, event.type == SDL_MOUSEBUTTONDOWN,
                                         ScreenPoint(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y))});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool began = event.type == SDL_FINGERDOWN;
      const int finger = FingerFor(event.tfinger.fingerId, began);
      if (finger == 0) return;  // a finger we never saw go down
      const TouchPhase phase = began ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      // The number is free again at once. If a new finger takes it in the same frame, the input
      // system holds that touch back until the next poll.
      if (phase == TouchPhase::Ended) fingers.erase(event.tfinger.fingerId);
      Input::QueueEvent(TouchEvent{finger, phase, FingerPoint(event.tfinger)});
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id,
      // hence the different parameters.
      OpenGamepad(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(event.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.which != gamepadId) return;
      if (auto axis = StickFromPadAxis(event.caxis.axis)) {
        // SDL's range is -32768 to 32767, so the lowest value lands just below -1 and needs the
        // clamp.
        float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.f, -1.f, 1.f);
        // SDL's sticks read positive down; the engine's positive up.
        if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY) value = -value;
        Input::QueueEvent(GamepadAxisEvent{*axis, value});
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.which != gamepadId) return;
      if (auto key = KeyFromPadButton(event.cbutton.button)) {
        Input::QueueEvent(KeyEvent{*key, event.type == SDL_CONTROLLERBUTTONDOWN});
      }
      return;
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus would otherwise stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      return;
    default:
      return;
  }
}

}  // namespace engine
