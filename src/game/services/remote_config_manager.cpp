/*
 * Fetches remote settings and copies them into this component and into AppOpenAdManager's static
 * fields. StartRemoteConfig registers the defaults first, their callback starts the fetch
 * coroutine, and OnFetched reads the values when the fetch completes. RemoteConfigReady turns true
 * only after that reading, so whoever sees it set finds the fields filled. The client's callbacks
 * hold handles, so an answer that arrives after the component is gone is ignored.
 */
#include "game/services/remote_config_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"
#include "game/core/qd_debug.h"
#include "game/services/app_open_ad_manager.h"

namespace game {
namespace {

using nlohmann::json;
using engine::RemoteConfigClient;

// Keeps the fallback when the value has the wrong JSON type, so a bad entry cannot overwrite a
// setting. Booleans and numbers do not mix: 1 is refused for a bool and true for a number. For an
// int, 2.7 is accepted and truncated to 2.
template <class T>
T Read(const char* key, T fallback) {
  const json value = RemoteConfigClient::GetValue(key);
  T read = fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) read = value.get<bool>();
  } else {
    if (value.is_number()) read = value.get<T>();
  }
  QdDebug::Log(std::string(key) + " " + value.dump());
  return read;
}

}  // namespace

ENGINE_COMPONENT(RemoteConfigManager) {
  t.field("min_value_revenue", &RemoteConfigManager::min_value_revenue)
      .field("config_max_day_send_revenue", &RemoteConfigManager::config_max_day_send_revenue)
      .field("AdsEnabled", &RemoteConfigManager::AdsEnabled);
}

json RemoteConfigManager::Defaults() {
  // nlohmann turns a list of pairs that each start with a string into an object, so this is a
  // key-to-value map and not an array.
  return {{"min_value_revenue", 0.1},    {"config_max_day_send_revenue", 1},
          {"AppOpenAds", true},          {"AppResumeAds", true},
          {"WaterfallTierCount", 3},     {"TestFillAOA", false},
          {"AdsEnabled", true},          {"TryGetAOATime", -1}};
}

void RemoteConfigManager::StartRemoteConfig() {
  engine::Ref<RemoteConfigManager> self(this);
  RemoteConfigClient::SetDefaultsAsync(Defaults(), [self] {
    if (RemoteConfigManager* manager = self.get()) {
      manager->StartCoroutine(manager->FetchWhenReady());
      manager->fetcheCompleted = true;
    }
  });
}

engine::Routine RemoteConfigManager::FetchWhenReady() {
  // The coroutine is started just before fetcheCompleted is set, and this wait holds the fetch
  // back until it is. The flag means the defaults are in place, not that a fetch has finished.
  co_await engine::WaitUntil([this] { return fetcheCompleted; });
  engine::Ref<RemoteConfigManager> self(this);
  RemoteConfigClient::FetchAsync(0.0, [self](engine::FetchOutcome outcome) {
    if (RemoteConfigManager* manager = self.get()) manager->OnFetched(outcome);
  });
}

void RemoteConfigManager::ReadValues() {
  // Each field's current value is its own fallback, so a key with no usable value leaves the
  // setting as it was.
  min_value_revenue = Read("min_value_revenue", min_value_revenue);
  config_max_day_send_revenue = Read("config_max_day_send_revenue", config_max_day_send_revenue);
  AppOpenAdManager::ConfigOpenApp = Read("AppOpenAds", AppOpenAdManager::ConfigOpenApp);
  AppOpenAdManager::ConfigResumeApp = Read("AppResumeAds", AppOpenAdManager::ConfigResumeApp);
  AppOpenAdManager::WaterfallTierCount =
      Read("WaterfallTierCount", AppOpenAdManager::WaterfallTierCount);
  AppOpenAdManager::TestFillAOA = Read("TestFillAOA", AppOpenAdManager::TestFillAOA);
  AdsEnabled = Read("AdsEnabled", AdsEnabled);
  AppOpenAdManager::TryGetAOATime = Read("TryGetAOATime", AppOpenAdManager::TryGetAOATime);
}

void RemoteConfigManager::OnFetched(engine::FetchOutcome outcome) {
  switch (outcome) {
    case engine::FetchOutcome::Canceled: QdDebug::Log("Fetch canceled."); break;
    case engine::FetchOutcome::Faulted: QdDebug::Log("Fetch encountered an error."); break;
    case engine::FetchOutcome::Completed:
      QdDebug::Log("Fetch completed successfully!");
      ReadValues();
      RemoteConfigReady = true;
      break;
  }
  const engine::ConfigInfo& info = RemoteConfigClient::info();
  // Runs after every outcome, including a cancelled or faulted one, because it looks at the
  // client's own record of its last fetch. Only a recorded success leads to activation.
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success: {
      // The time is captured as a string copy, so the callback does not depend on the client's
      // info record, which may have changed by the time it runs.
      const std::string fetchTime = info.fetchTime.ToRoundTripString();
      RemoteConfigClient::ActivateAsync([fetchTime](bool) {
        QdDebug::Log("Remote data loaded and ready (last fetch time " + fetchTime + ").");
      });
      break;
    }
    case engine::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
        QdDebug::Log("Fetch throttled until " + info.throttledEndTime.ToRoundTripString());
      } else {
        QdDebug::Log("Fetch failed for unknown reason");
      }
      break;
    case engine::LastFetchStatus::Pending: QdDebug::Log("Latest Fetch call still pending."); break;
  }
}

}  // namespace game
