#pragma once
// Drives the ad mediation SDK (engine::LocalAdNetwork here): start-up with the SDK key, loading
// each format with a capped exponential retry, showing, the SDK's events, and ad revenue
// reporting. Lives on the ad facade's persistent object.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/services/ad_network.h"
#include "game/core/enums.h"
#include "game/services/ad_types.h"

namespace game {

class AdManager;

class MaxMediationController : public engine::Component {
 public:
  inline static const char* RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  inline static const char* MRecAdUnitId = "";
  static constexpr int kMaxRetryExponent = 6;

  engine::Ref<AdManager> adsManager;  // where reward events are delivered
  // The formats started. The rewarded-interstitial format is never configured: the SDK's
  // handlers for it are not subscribed, so it could only report a show it never made.
  int TypeAdsUse = static_cast<int>(TypeAdsMax::Inter) | static_cast<int>(TypeAdsMax::Banner) |
                   static_cast<int>(TypeAdsMax::Reward);

  std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId;
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;

  // Seconds before the next load after `attempts` consecutive failures: 2, 4, ..., 64, 64.
  static float RetryDelaySeconds(int attempts);

  void Init();
  bool sdkInitialized() const { return sdkInitialized_; }

  void LoadInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial(const std::string& placement);
  void LoadRewardedAd();
  bool IsRewardedAdReady() const;
  void ShowRewardedAd(const std::string& placement);
  void LoadRewardedInterstitialAd();
  bool IsRewardedInterstitialAdReady() const;
  bool ShowBanner();
  void HideBanner();
  void ToggleBannerVisibility();
  void ToggleMRecVisibility();

  // The watching flag: a full-screen mediation ad is on screen, so coming back to the game
  // must not show an app-open ad.
  static void SetWatchingAds();
  static void ResetAds();

 private:
  engine::LocalAdNetwork& Network() const;
  void OnSdkInitialized(const std::string& countryCode);
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  // The SDK's revenue-paid event: one impression record to the revenue reporter.
  void ReportRevenue(const engine::AdInfo& info, AdFormat format, const char* formatText) const;
  void RetryLater(const char* method, int attempts);

  bool sdkInitialized_ = false;
  std::string countryCode_;
};

}  // namespace game
