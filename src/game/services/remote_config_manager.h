#pragma once
// Remote configuration: values the game's operator can change without a new build, each with
// the default used until (and unless) the service answers.
#include "game/core/singleton.h"

namespace game {

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
 public:
  bool RemoteConfigReady = false;
  bool fetcheCompleted = false;
  float min_value_revenue = 0.1f;
  int config_max_day_send_revenue = 1;
  bool AdsEnabled = true;
};

}  // namespace game
