/*
 * Turns an effect number into a gamepad rumble, provided the player's saved haptic setting is not
 * 0.
 */
#include "game/services/qd_vibrate.h"

#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/services/game_services.h"

namespace game {

HapticPattern QdVibrate::PatternOf(int type) {
  if (type < 0 || type >= kKinds) return {};
  const GameServices* services = GameServices::ExistingInstance();
  const ServicesConfig defaults;
  const auto& patterns = services ? services->Settings.haptics : defaults.haptics;
  // The configured list may be shorter than kKinds, so its size is checked too. A missing entry
  // gives zero strength and duration, which makes Haptic return before Rumble.
  return static_cast<size_t>(type) < patterns.size() ? patterns[static_cast<size_t>(type)]
                                                     : HapticPattern{};
}

void QdVibrate::Haptic(int type) {
  const GameManager* manager = GameManager::ExistingInstance();
  if (!manager || !manager->Data || manager->Data->Setting.Haptic == 0) return;
  const HapticPattern pattern = PatternOf(type);
  if (pattern.strength <= 0.f || pattern.seconds <= 0.f) return;
  engine::Input::Rumble(pattern.strength, pattern.seconds);
}

}  // namespace game
