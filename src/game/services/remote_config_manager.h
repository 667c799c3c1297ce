#pragma once
// Remote configuration: values the game's operator can change without a new build, each with
// the default used until (and unless) the service answers. The values are read from the
// service's active set before the fetched set is activated, so what one run fetches takes
// effect at the next start; the first start uses the defaults.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/routine.h"
#include "engine/services/remote_config_client.h"
#include "game/core/singleton.h"

namespace game {

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
 public:
  bool RemoteConfigReady = false;
  bool fetcheCompleted = false;
  float min_value_revenue = 0.1f;
  int config_max_day_send_revenue = 1;
  bool AdsEnabled = true;

  // The keys and defaults registered with the service.
  static nlohmann::json Defaults();

  // Registers the defaults, then fetches (with a cache lifetime of zero) and activates.
  void StartRemoteConfig();

 private:
  engine::Routine FetchWhenReady();
  void OnFetched(engine::FetchOutcome outcome);
  void ReadValues();
};

}  // namespace game
