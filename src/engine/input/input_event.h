#pragma once
// One thing a device (or an input script) reported. Positions are screen pixels with the origin
// at the bottom-left corner and y up, the same space the UI canvas lays out in.
#include <string>
#include <variant>

#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class GamepadAxis { LeftX, LeftY, RightX, RightY };

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = true;
};

struct MouseButtonEvent {
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = true;
  Vector2 position{0.f};
};

struct MouseMoveEvent {
  Vector2 position{0.f};
};

// A finger on a touch screen. Only Began, Moved, Ended and Canceled are reported.
struct TouchEvent {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0.f};
};

// A virtual axis held at a value until the next AxisEvent for it (scripted input).
struct AxisEvent {
  std::string axis;
  float value = 0.f;
};

// A gamepad stick in [-1, 1]; y is positive up (pushed away from the player).
struct GamepadAxisEvent {
  GamepadAxis axis = GamepadAxis::LeftX;
  float value = 0.f;
};

using InputEvent =
    std::variant<KeyEvent, MouseButtonEvent, MouseMoveEvent, TouchEvent, AxisEvent, GamepadAxisEvent>;

}  // namespace engine
