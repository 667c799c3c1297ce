#pragma once
// The named virtual axes. Movement ("Horizontal", "Vertical") comes from W/A/S/D, the arrow keys
// and the gamepad's left stick; looking ("Horizontal1", "Vertical1") from dragging the pointer,
// the right stick, and the keys Comma/Period and PageDown/PageUp (none of them a development
// shortcut, so they never fire one by accident).
#include <array>
#include <optional>
#include <string_view>

#include "engine/input/input_event.h"

namespace engine {

struct VirtualAxis {
  std::string_view name;
  std::array<KeyCode, 2> negativeKeys;
  std::array<KeyCode, 2> positiveKeys;  // KeyCode::None where an axis has a single key
  GamepadAxis stick;
  std::optional<int> pointerComponent;  // 0: x, 1: y of the look drag
};

inline constexpr std::array<VirtualAxis, 4> kVirtualAxes = {{
    {"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow},
     GamepadAxis::LeftX, std::nullopt},
    {"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow},
     GamepadAxis::LeftY, std::nullopt},
    {"Horizontal1", {KeyCode::Comma, KeyCode::None}, {KeyCode::Period, KeyCode::None},
     GamepadAxis::RightX, 0},
    {"Vertical1", {KeyCode::PageDown, KeyCode::None}, {KeyCode::PageUp, KeyCode::None},
     GamepadAxis::RightY, 1},
}};

// Index into kVirtualAxes, or none for a name that is no axis.
constexpr std::optional<size_t> FindVirtualAxis(std::string_view name) {
  for (size_t i = 0; i < kVirtualAxes.size(); ++i) {
    if (kVirtualAxes[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace engine
