#pragma once
// Keys and gamepad buttons, read through Input::GetKey and friends and named in input scripts.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Comma, Period, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // A gamepad's buttons, by their position on a standard pad.
  GamepadA, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadStart,
  GamepadLeftShoulder, GamepadRightShoulder,
  Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The enumerator's own spelling ("A", "Alpha1", "UpArrow", "GamepadA").
std::string_view KeyName(KeyCode key);
// Accepts the spelling in any letter case; None is not a key anyone can press.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
