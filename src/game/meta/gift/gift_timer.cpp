/*
 * Holds the gift's due moment in static state, so the screens can ask about it without having a
 * timer object. Restart sets it durationToEarnGift minutes ahead.
 */
#include "game/meta/gift/gift_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(GiftTimer) {}
ENGINE_STATICS(GiftTimer);

void GiftTimer::ResetStatics() {
  timeToEarnGift = {};
  durationToEarnGift = 10.0;
}

void GiftTimer::OnEnable() { Restart(); }

void GiftTimer::Restart() { timeToEarnGift = engine::DateTime::Now().AddSeconds(durationToEarnGift * 60.0); }

std::string GiftTimer::RemainingText() {
  // A due moment already past counts as zero and reads "00:00"; 65.8 seconds floor to 65 and read
  // "01:05".
  const double left = std::max(0.0, timeToEarnGift.SecondsSince(engine::DateTime::Now()));
  const auto whole = static_cast<long long>(std::floor(left));
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace game
