#pragma once
// Haptic feedback, when the saved settings allow it. Kinds are the haptics service's effect
// numbers: 0 selection, 1 success, 2 warning, 3 failure, 4 light, 5 medium, 6 heavy, 7 rigid and
// 8 soft impact, 9 none. On the desktop each kind is a gamepad rumble pattern from the services
// configuration.
namespace game {

struct HapticPattern {
  float strength = 0.f;  // 0..1
  float seconds = 0.f;
};

class QdVibrate {
 public:
  static constexpr int kKinds = 10;
  static void Haptic(int type);
  // The rumble of a kind; nothing for 9 (none) and unknown kinds.
  static HapticPattern PatternOf(int type);
};

}  // namespace game
