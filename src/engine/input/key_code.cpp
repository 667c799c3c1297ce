/*
 * Converts between key codes and their names through one table indexed by the code's number, so
 * both directions agree.
 */
#include "engine/input/key_code.h"

#include <array>

#include "engine/core/equal_ignoring_case.h"

namespace engine {
namespace {

// The order must match the enumerators of KeyCode. A name put in the wrong place shifts the ones
// after it without a compile error.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Comma", "Period", "PageUp", "PageDown",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack", "GamepadStart",
    "GamepadLeftShoulder", "GamepadRightShoulder",
};

}  // namespace

// A value outside the table, such as KeyCode::Count, reads as "None" instead of indexing past the
// end.
std::string_view KeyName(KeyCode key) {
  const int index = static_cast<int>(key);
  return index >= 0 && index < kKeyCodeCount ? kNames[static_cast<size_t>(index)] : "None";
}

// The search starts at 1 to pass over None, so that name gives an empty result like an unknown
// one.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (int i = 1; i < kKeyCodeCount; ++i) {
    if (EqualIgnoringCase(kNames[static_cast<size_t>(i)], name)) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
