/*
 * Holds at most one app-open ad and takes it through load, show and reload as the network's
 * callbacks arrive. A load asks for the unit of the current tier; a failure moves one tier on
 * until the waterfall is used up, and a success goes back to tier 1 and notes the time. Closing an
 * ad loads the next, and a return from the background shows the held ad or, failing that, asks for
 * another.
 */
#include "game/services/app_open_ad_manager.h"

#include <memory>

#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/scene/command_line.h"
#include "engine/services/ad_network.h"
#include "game/core/game_manager.h"
#include "game/core/qd_debug.h"
#include "game/services/app_open_ad_launcher.h"

namespace game {
namespace {

std::unique_ptr<AppOpenAdManager>& instance() {
  static std::unique_ptr<AppOpenAdManager> made;
  return made;
}

engine::LocalAdNetwork& Network() { return engine::LocalAdNetwork::Of(engine::World::current()); }

}  // namespace

ENGINE_STATICS(AppOpenAdManager);

AppOpenAdManager& AppOpenAdManager::Instance() {
  if (!instance()) instance() = std::make_unique<AppOpenAdManager>();
  return *instance();
}

void AppOpenAdManager::ResetStatics() {
  // Dropping the instance also drops its listening_ flag, so the next one made registers a
  // listener again at its first load.
  instance().reset();
  ConfigOpenApp = true;
  ConfigResumeApp = true;
  WaterfallTierCount = 3;
  TestFillAOA = false;
  ResumeFromAds = false;
  TryGetAOATime = -1;
}

std::string AppOpenAdManager::UnitForTier() const {
  const GameManager* manager = GameManager::ExistingInstance();
  if (!manager || manager->GameSetting.AOAListIds.empty()) return {};
  const auto& ids = manager->GameSetting.AOAListIds;
  // Tiers count from 1, the list from 0. With two ids, tier 2 gives index 1, and tier 3 and above
  // repeat the last id, so the waterfall may be longer than the list.
  const size_t index = static_cast<size_t>(tierIndex) - 1;
  return index < ids.size() ? ids[index] : ids.back();
}

// The listener reaches the instance by lookup, so one made again after a reset is the one told.
void AppOpenAdManager::LoadAOA() {
  if (!listening_) {
    listening_ = true;
    engine::AdListener listener;
    listener.loaded = [](const std::string& unit, const engine::AdInfo&) {
      Instance().OnLoaded(unit);
    };
    listener.loadFailed = [](const std::string&, const engine::AdError& error) {
      Instance().OnLoadFailed(error.message);
    };
    listener.displayed = [](const std::string&, const engine::AdInfo&) {
      QdDebug::Log("Displayed app open ad");
      Instance().isShowingAd = true;
      QdDebug::Log("Recorded ad impression");
    };
    listener.hidden = [](const std::string&, const engine::AdInfo&) {
      QdDebug::Log("Closed app open ad");
      AppOpenAdManager& self = Instance();
      self.isShowingAd = false;
      // The shown ad is spent. Clearing it before the reload keeps LoadAOA from handing it to
      // Discard as if it were still held.
      self.ad.reset();
      if (GameManager::EnableAds()) self.LoadAOA();
    };
    listener.displayFailed = [](const std::string&, const engine::AdError& error,
                                const engine::AdInfo&) {
      QdDebug::Log("Failed to present the ad (reason: " + error.message + ")");
      AppOpenAdManager& self = Instance();
      self.ad.reset();
      if (GameManager::EnableAds()) self.LoadAOA();
    };
    listener.revenuePaid = [](const std::string&, const engine::AdInfo& info) {
      QdDebug::Log("Received paid event. (currency: USD, value: " +
                   std::to_string(static_cast<long long>(info.revenue * 1e6)));
    };
    Network().SetListener(engine::AdUnitKind::AppOpen, std::move(listener));
  }
  QdDebug::Log("Start request Open App Ads Tier " + std::to_string(tierIndex));
  // A load asks for a new ad: one still held (too old to show) is given up.
  if (ad) Network().Discard(engine::AdUnitKind::AppOpen, *ad);
  ad.reset();
  Network().Load(engine::AdUnitKind::AppOpen, UnitForTier());
}

bool AppOpenAdManager::IsDeveloperStart() {
  return engine::CommandLine::Has("level") || engine::CommandLine::Has("role");
}

void AppOpenAdManager::OnLoaded(const std::string& unit) {
  tierIndex = 1;
  ad = unit;
  loadTime = engine::DateTime::Now();
  if (!showFirstOpen && ConfigOpenApp) {
    // A developer start (--level, --role) goes straight to work: no advertisement over it. The
    // ads on return from the background still show.
    if (!IsDeveloperStart()) ShowAdIfAvailable();
    // Set whether or not an ad was shown, so later loads are only kept for a return from the
    // background.
    showFirstOpen = true;
  }
}

void AppOpenAdManager::OnLoadFailed(const std::string& message) {
  QdDebug::Log("Failed to load the ad. (reason: " + message + "), tier " +
               std::to_string(tierIndex));
  ++tierIndex;
  // With three tiers, failures at 1 and 2 lead to loads at 2 and 3; the failure at 3 makes 4,
  // which ends the round unless TestFillAOA allows a fourth.
  if (tierIndex <= WaterfallTierCount + (TestFillAOA ? 1 : 0)) {
    LoadAOA();
    return;
  }
  tierIndex = 1;
  AppOpenAdLauncher::TryGetAOA();
  // A failed waterfall uses up the opening show, so a retry that succeeds later does not put an ad
  // over a game already being played.
  showFirstOpen = true;
}

bool AppOpenAdManager::IsAdAvailable() const {
  return ad && engine::DateTime::Now().SecondsSince(loadTime) < kValiditySeconds;
}

bool AppOpenAdManager::ShowAdIfAvailable() {
  if (!GameManager::EnableAds() || !IsAdAvailable() || isShowingAd) return false;
  Network().Show(engine::AdUnitKind::AppOpen, *ad, "app_open");
  return true;
}

void AppOpenAdManager::OnAppStateChanged(bool paused) {
  if (paused || !ConfigResumeApp || ResumeFromAds) return;
  if (!ShowAdIfAvailable() && GameManager::EnableAds()) LoadAOA();
}

}  // namespace game
