/*
 * Runs the ad formats over the mediation network, from start-up to revenue reports. Init copies
 * the unit ids and starts the SDK, whose callback then sets up the formats chosen in TypeAdsUse.
 * For interstitial and rewarded ads, the listeners form a loop: a closed ad or a failed display
 * requests the next one, while a failed load schedules another try after a growing delay. Static
 * SetWatchingAds and ResetAds share one flag with AppOpenAdManager, and the listeners clear it
 * when a full-screen ad ends.
 */
#include "game/services/max_mediation_controller.h"

#include <algorithm>

#include "engine/core/type_registry.h"
#include "engine/services/attribution_client.h"
#include "game/core/game_manager.h"
#include "game/core/qd_debug.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics_revenue_ads.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/game_services.h"

namespace game {
namespace {

using engine::AdError;
using engine::AdInfo;
using engine::AdUnitKind;

}  // namespace

// The load methods are registered under the names that RetryLater passes to Invoke. Renaming one
// means changing its registration and the string in the loadFailed listener together.
ENGINE_COMPONENT(MaxMediationController) {
  t.field("adsManager", &MaxMediationController::adsManager)
      .field("TypeAdsUse", &MaxMediationController::TypeAdsUse)
      .method("LoadInterstitial", &MaxMediationController::LoadInterstitial)
      .method("LoadRewardedAd", &MaxMediationController::LoadRewardedAd)
      .method("LoadRewardedInterstitialAd", &MaxMediationController::LoadRewardedInterstitialAd);
}

float MaxMediationController::RetryDelaySeconds(int attempts) {
  // Clamping the exponent to 0..6 keeps the shift valid and caps the delay: 3 attempts give 1 << 3
  // = 8 seconds, while 9 attempts are clamped to 6 and give 64. Zero attempts would give 1 second.
  return static_cast<float>(1 << std::clamp(attempts, 0, kMaxRetryExponent));
}

engine::LocalAdNetwork& MaxMediationController::Network() const {
  return engine::LocalAdNetwork::Of(world());
}

// The unit ids are filled in before Initialize because its callback starts loading with them.
// Without a GameManager they keep their current values. The callback holds a handle instead of a
// raw pointer, so an SDK that answers after the component is gone changes nothing.
void MaxMediationController::Init() {
  if (const GameManager* manager = GameManager::ExistingInstance()) {
    InterstitialAdUnitId = manager->GameSetting.InterAd;
    RewardedAdUnitId = manager->GameSetting.RewardedAd;
    BannerAdUnitId = manager->GameSetting.BannerAd;
  }
  const GameServices* services = GameServices::ExistingInstance();
  Network().SetUserId(engine::AttributionClient::GetDeviceId());
  Network().Initialize(services ? services->Settings.mediationSdkKey : std::string(),
                       [self = engine::Ref<MaxMediationController>(this)](const std::string& country) {
                         if (MaxMediationController* controller = self.get()) {
                           controller->OnSdkInitialized(country);
                         }
                       });
}

void MaxMediationController::OnSdkInitialized(const std::string& countryCode) {
  // The flag and the country are set before any format starts: the readiness checks answer false
  // until the flag is true, and revenue records carry the country. The formats are independent
  // bits, so the default mask starts interstitial, rewarded and banner and skips the other two.
  sdkInitialized_ = true;
  countryCode_ = countryCode;
  QdDebug::Log("MAX SDK Initialized");
  if (HasFormat(TypeAdsUse, TypeAdsMax::Inter)) InitializeInterstitialAds();
  if (HasFormat(TypeAdsUse, TypeAdsMax::Reward)) InitializeRewardedAds();
  if (HasFormat(TypeAdsUse, TypeAdsMax::Inter_Reward)) LoadRewardedInterstitialAd();
  if (HasFormat(TypeAdsUse, TypeAdsMax::Banner)) InitializeBannerAds();
  if (HasFormat(TypeAdsUse, TypeAdsMax::MRec)) InitializeMRecAds();
}

// The format travels twice: as text inside the record and as the enum beside it. Callers have to
// pass a matching pair.
void MaxMediationController::ReportRevenue(const AdInfo& info, AdFormat format,
                                           const char* formatText) const {
  ImpressionData data{countryCode_, info.networkName, info.adUnitIdentifier, info.placement,
                      info.revenue, formatText};
  AnalyticsRevenueAds::SendEvent(data, format);
}

// Engine timers call methods by name; the listeners below reach this component through a handle
// so that an event arriving after it is gone does nothing.
void MaxMediationController::RetryLater(const char* method, int attempts) {
  Invoke(method, RetryDelaySeconds(attempts));
}

// The listener is completed and registered before the first load, so that load's events already
// have a receiver.
void MaxMediationController::InitializeInterstitialAds() {
  engine::Ref<MaxMediationController> self(this);
  engine::AdListener listener;
  listener.loaded = [self](const std::string&, const AdInfo&) {
    if (auto* c = self.get()) c->interstitialRetryAttempt = 0;
  };
  listener.loadFailed = [self](const std::string&, const AdError&) {
    // The counter is raised before it is passed, so the first failure waits 2 seconds and the
    // second 4. A successful load sets it back to 0, and the next series of failures starts at 2
    // again.
    if (auto* c = self.get()) c->RetryLater("LoadInterstitial", ++c->interstitialRetryAttempt);
  };
  listener.displayFailed = [self](const std::string&, const AdError&, const AdInfo&) {
    if (auto* c = self.get()) {
      ResetAds();
      // A display failure requests a new ad at once, without the retry delay, which is kept for
      // failed loads.
      c->LoadInterstitial();
    }
  };
  listener.displayed = [](const std::string&, const AdInfo& info) {
    QdDebug::Log("InterstitialDisplayedEvent");
    engine::AttributionClient::SendEvent("event_interstitial_ad_impression",
                                         {{"event_interstitial_ad_impression", info.placement}});
  };
  listener.clicked = [self](const std::string&, const AdInfo& info) {
    if (auto* c = self.get()) c->interstitialRetryAttempt = 0;
    engine::AttributionClient::SendEvent("event_interstitial_ad_clicked",
                                         {{"interstitial_ad_clicked", info.placement}});
  };
  listener.hidden = [self](const std::string&, const AdInfo&) {
    if (auto* c = self.get()) c->LoadInterstitial();
    // ResetAds is static and sits outside the handle check, so the watching flag is cleared even
    // if the component was destroyed while the ad was on screen. Otherwise the flag would stay set
    // and keep suppressing app-open ads.
    ResetAds();
  };
  listener.revenuePaid = [self](const std::string&, const AdInfo& info) {
    if (auto* c = self.get()) c->ReportRevenue(info, AdFormat::interstitial, "interstitial");
    QdDebug::Log("Inter Ad Revenue Paid");
  };
  Network().SetListener(AdUnitKind::Interstitial, std::move(listener));
  LoadInterstitial();
}

// Follows the same load, retry and reload cycle as the interstitial, with its own counter, so
// failures of one format do not lengthen the other's delay.
void MaxMediationController::InitializeRewardedAds() {
  engine::Ref<MaxMediationController> self(this);
  engine::AdListener listener;
  listener.loaded = [self](const std::string&, const AdInfo&) {
    QdDebug::Log("Rewarded ad loaded");
    if (auto* c = self.get()) c->rewardedRetryAttempt = 0;
  };
  listener.loadFailed = [self](const std::string&, const AdError& error) {
    QdDebug::Log("Rewarded ad failed to load with error code: " + std::to_string(error.code));
    if (auto* c = self.get()) c->RetryLater("LoadRewardedAd", ++c->rewardedRetryAttempt);
  };
  listener.displayFailed = [self](const std::string&, const AdError& error, const AdInfo&) {
    QdDebug::Log("Rewarded ad failed to display with error code: " + std::to_string(error.code));
    ResetAds();
    if (auto* c = self.get()) c->LoadRewardedAd();
  };
  listener.displayed = [](const std::string&, const AdInfo&) {
    QdDebug::Log("Rewarded ad displayed");
  };
  listener.clicked = [](const std::string&, const AdInfo& info) {
    engine::AttributionClient::SendEvent("event_video_reward_clicked",
                                         {{"clicked_video", info.placement}});
  };
  listener.hidden = [self](const std::string&, const AdInfo&) {
    QdDebug::Log("Rewarded ad dismissed");
    if (auto* c = self.get()) c->LoadRewardedAd();
    ResetAds();
  };
  // The reward has its own event, separate from hidden, so closing the ad grants nothing by
  // itself. Delivery needs this component, its AdManager and a set onGetReward callback; if one of
  // them is missing, the event does nothing.
  listener.receivedReward = [self](const std::string&, const AdInfo&) {
    MaxMediationController* c = self.get();
    AdManager* ads = c ? c->adsManager.get() : nullptr;
    if (ads && ads->onGetReward) ads->onGetReward(1);
  };
  listener.revenuePaid = [self](const std::string&, const AdInfo& info) {
    if (auto* c = self.get()) c->ReportRevenue(info, AdFormat::video_rewarded, "video_reward");
  };
  Network().SetListener(AdUnitKind::Rewarded, std::move(listener));
  LoadRewardedAd();
}

// Only revenue is listened to here; this class schedules no retry for banners. Creating the banner
// leaves isBannerShowing false until ShowBanner is called.
void MaxMediationController::InitializeBannerAds() {
  engine::Ref<MaxMediationController> self(this);
  engine::AdListener listener;
  listener.revenuePaid = [self](const std::string&, const AdInfo& info) {
    if (auto* c = self.get()) c->ReportRevenue(info, AdFormat::banner, "banner");
    QdDebug::Log("Banner Revenue Paid");
  };
  Network().SetListener(AdUnitKind::Banner, std::move(listener));
  Network().CreateBanner(AdUnitKind::Banner, BannerAdUnitId);
}

// No listener is set for this format, so it sends no revenue reports from here.
void MaxMediationController::InitializeMRecAds() {
  Network().CreateBanner(AdUnitKind::MRec, MRecAdUnitId);
}

void MaxMediationController::LoadInterstitial() {
  Network().Load(AdUnitKind::Interstitial, InterstitialAdUnitId);
}

bool MaxMediationController::IsInterstitialReady() const {
  return sdkInitialized_ && Network().IsReady(AdUnitKind::Interstitial, InterstitialAdUnitId);
}

// Neither tests readiness nor sets the watching flag; both are left to the caller, through
// IsInterstitialReady and SetWatchingAds. ShowRewardedAd works the same way.
void MaxMediationController::ShowInterstitial(const std::string& placement) {
  Network().Show(AdUnitKind::Interstitial, InterstitialAdUnitId, placement);
}

void MaxMediationController::LoadRewardedAd() {
  Network().Load(AdUnitKind::Rewarded, RewardedAdUnitId);
}

bool MaxMediationController::IsRewardedAdReady() const {
  return sdkInitialized_ && Network().IsReady(AdUnitKind::Rewarded, RewardedAdUnitId);
}

void MaxMediationController::ShowRewardedAd(const std::string& placement) {
  Network().Show(AdUnitKind::Rewarded, RewardedAdUnitId, placement);
}

void MaxMediationController::LoadRewardedInterstitialAd() {
  // An ad that is already loaded is kept instead of being requested again. The other two load
  // methods have no such check.
  if (IsRewardedInterstitialAdReady()) return;
  Network().Load(AdUnitKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

bool MaxMediationController::IsRewardedInterstitialAdReady() const {
  return sdkInitialized_ &&
         Network().IsReady(AdUnitKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

bool MaxMediationController::ShowBanner() {
  // False means nothing was requested, either because the SDK is not up yet or because the mask
  // lacks the banner. isBannerShowing is then unchanged, so the next ToggleBannerVisibility tries
  // to show it again.
  if (!sdkInitialized_ || !HasFormat(TypeAdsUse, TypeAdsMax::Banner)) return false;
  Network().ShowBanner(AdUnitKind::Banner, BannerAdUnitId);
  isBannerShowing = true;
  return true;
}

void MaxMediationController::HideBanner() {
  Network().HideBanner(AdUnitKind::Banner, BannerAdUnitId);
  isBannerShowing = false;
}

void MaxMediationController::ToggleBannerVisibility() {
  if (isBannerShowing) {
    HideBanner();
  } else {
    ShowBanner();
  }
}

void MaxMediationController::ToggleMRecVisibility() {
  // The flag flips first and the new value picks the action: from false it becomes true and the ad
  // is shown.
  isMRecShowing = !isMRecShowing;
  if (isMRecShowing) {
    Network().ShowBanner(AdUnitKind::MRec, MRecAdUnitId);
  } else {
    Network().HideBanner(AdUnitKind::MRec, MRecAdUnitId);
  }
}

void MaxMediationController::SetWatchingAds() {
  // Pairs with ResetAds, which the hidden and displayFailed listeners call for interstitial and
  // rewarded ads.
  AppOpenAdManager::ResumeFromAds = true;
  QdDebug::Log("=> BEGIN WATCHING ADS");
}

void MaxMediationController::ResetAds() {
  AppOpenAdManager::ResumeFromAds = false;
  QdDebug::Log("=> STOP WATCHING ADS");
}

}  // namespace game
