/*
 * Configures the service clients and starts them in order. Awake hands over the settings, Start
 * begins the dependency check, attribution and ads, and remote configuration, user properties and
 * push messages wait for the check to succeed. Its result comes in on a worker thread, which
 * raises atomic flags; a later Update sees the pending flag and does the set-up there. Ads do not
 * depend on the check and wait at most one frame for the game manager.
 */
#include "game/services/game_services.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/scene/command_line.h"
#include "engine/services/attribution_client.h"
#include "engine/services/local_store.h"
#include "engine/services/push_messaging.h"
#include "engine/services/remote_config_client.h"
#include "game/core/game_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/analytic_manager.h"
#include "game/services/app_open_ad_launcher.h"
#include "game/services/remote_config_manager.h"

namespace game {
namespace {

constexpr double kSessionTimeoutSeconds = 30 * 60;

// 1 to 366, by the local calendar.
int LocalDayOfYear(const engine::DateTime& moment) {
  using namespace std::chrono;
  // The offset is added before rounding down to a day, so the date is the local one: 23:30 UTC at
  // +120 minutes counts as 01:30 on the next day.
  const int64_t localSeconds = moment.unixTicks() / engine::DateTime::kTicksPerSecond +
                               int64_t{moment.LocalOffsetMinutes()} * 60;
  const sys_days day = floor<days>(sys_seconds(seconds(localSeconds)));
  const year_month_day date(day);
  // The distance from 1 January starts at 0, hence the added 1: 1 February is 31 days on and gives
  // 32.
  return static_cast<int>((day - sys_days(date.year() / January / 1)).count()) + 1;
}

}  // namespace

ENGINE_COMPONENT(GameServices) {
  // The value is the path of a configuration file and not the settings themselves; anything but a
  // string is turned down with a message.
  t.customField<ServicesConfig>("Settings", &GameServices::Settings,
                                [](ServicesConfig& config, const nlohmann::json& value) -> std::string {
                                  if (!value.is_string()) {
                                    return "expected the path of a configuration file";
                                  }
                                  return LoadConfigAsset(value.get<std::string>(), config);
                                });
}
ENGINE_STATICS(GameServices);

void GameServices::ResetStatics() {
  // Waits first, because a check still running could set servicesReady again after it was cleared.
  engine::AnalyticsClient::WaitForDependencyCheck();
  servicesReady.store(false, std::memory_order_release);
}

// The stand-ins take their behaviour from the configuration before anything starts them.
void GameServices::Awake() {
  Singleton<GameServices>::Awake();
  engine::AnalyticsClient::Configure(Settings.analytics);
  engine::AdNetworkSettings network = Settings.adNetwork;
  // Nobody can close an ad in a headless run, so a negative close time is replaced; one of zero or
  // more is kept. The change is made to a copy, which leaves Settings as loaded.
  if (engine::CommandLine::Flag("headless") && network.autoCloseSeconds < 0.f) {
    network.autoCloseSeconds = Settings.headlessAdCloseSeconds;
  }
  engine::LocalAdNetwork::Of(world()).Configure(network);
  engine::StoreSettings store = Settings.store;
  store.unattended = engine::CommandLine::Flag("headless");
  engine::LocalStore::Of(world()).Configure(store);
  engine::RemoteConfigClient::SetFetchLatency(Settings.remoteFetchSeconds);
}

void GameServices::Start() {
  engine::PushMessaging::SetTokenRegistrationOnInitEnabled(true);
  // The callback holds a plain pointer to this component, which stays valid because OnDestroy
  // waits for the check to end.
  engine::AnalyticsClient::CheckAndFixDependenciesAsync(
      [this](engine::DependencyStatus status) { OnDependencyChecked(status); });
  engine::AttributionClient::SetIsDebug(false);
  engine::AttributionClient::InitSDK(Settings.attributionDevKey, "");
  engine::AttributionClient::StartSDK();
  StartCoroutine(InitAds());
}

engine::Routine GameServices::InitAds() {
  const GameManager* manager = GameManager::ExistingInstance();
  if (!manager || !manager->GameInited) co_await engine::WaitForNextFrame();
  if (AdManager* ads = AdManager::Instance()) ads->Init();
  AppOpenAdLauncher::Init();
}

// On the worker thread: only the two atomic flags are touched here.
void GameServices::OnDependencyChecked(engine::DependencyStatus status) {
  if (status != engine::DependencyStatus::Available) {
    engine::log::Error("Could not resolve all analytics dependencies: " +
                       engine::AnalyticsClient::StatusName(status));
    return;
  }
  servicesReady.store(true, std::memory_order_release);
  setUpPending_.store(true, std::memory_order_release);
}

void GameServices::Update() {
  // The exchange reads and clears the flag in one step, so a raised flag runs the set-up once. Its
  // acquire side pairs with the worker's release store, making what the worker wrote before it
  // visible here.
  if (setUpPending_.exchange(false, std::memory_order_acq_rel)) SetUpServices();
}

void GameServices::SetUpServices() {
  if (RemoteConfigManager* remote = RemoteConfigManager::Instance()) remote->StartRemoteConfig();
  if (AnalyticManager* analytics = AnalyticManager::Instance()) {
    analytics->SetUserProperty("last_login",
                               std::to_string(LocalDayOfYear(engine::DateTime::Now())));
    const GameManager* manager = GameManager::ExistingInstance();
    if (manager) analytics->SetUserProperty("app_version", manager->GameSetting.GameVersion);
    if (manager && manager->Data) {
      analytics->SetUserProperty("current_level", std::to_string(manager->Data->User.Level));
    }
  }
  engine::AnalyticsClient::SetSessionTimeoutDuration(kSessionTimeoutSeconds);
  // A token may arrive after this component is gone, so the callback looks it up through a
  // reference and drops the token when there is none.
  engine::Ref<GameServices> self(this);
  engine::PushMessaging::OnTokenReceived([self](const std::string& token) {
    if (GameServices* services = self.get()) services->pushToken = token;
  });
  engine::PushMessaging::OnMessageReceived([](const std::string&) {});
}

// A check still running must not call back into a destroyed component.
void GameServices::OnDestroy() { engine::AnalyticsClient::WaitForDependencyCheck(); }

}  // namespace game
