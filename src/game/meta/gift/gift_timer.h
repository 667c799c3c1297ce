#pragma once
// The hourly gift's countdown. It lives in memory only: enabling the timer starts it again, ten
// minutes from now, and nothing about it is stored.
#include <string>

#include "engine/core/component.h"
#include "engine/services/date_time.h"

namespace game {

class GiftTimer : public engine::Component {
 public:
  inline static engine::DateTime timeToEarnGift;
  inline static double durationToEarnGift = 10.0;  // minutes

  static bool IsGiftAvailable() { return engine::DateTime::Now() >= timeToEarnGift; }
  static void Restart();
  // The time left as minutes and seconds, "09:59" (the minutes of the hour only, as a clock's).
  static std::string RemainingText();

  void OnEnable() override;

  static void ResetStatics();
};

}  // namespace game
