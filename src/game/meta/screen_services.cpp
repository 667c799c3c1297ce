/*
 * Forwards each request from the screens to the manager that serves it. Banners, interstitials and
 * analytics ask for an existing manager and quietly do nothing without one. The rewarded path has
 * several outcomes: with ads off it grants at once, otherwise a shower set through RewardedAds
 * answers, then the ad manager, and with neither an error is logged.
 */
#include "game/meta/screen_services.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "game/core/game_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/analytic_manager.h"
#include "game/services/music_manager.h"
#include "game/services/qd_vibrate.h"
#include "game/services/sfx_manager.h"

namespace game {
namespace {

constexpr int kBanner = 1;
constexpr int kInterstitial = 1;
constexpr int kHapticSuccess = 1;
constexpr int kHapticFailure = 3;

// Function-local, so it is built on first use and needs no order among static initialisers.
RewardedAds::Shower& CurrentShower() {
  static RewardedAds::Shower shower;
  return shower;
}

}  // namespace

ENGINE_STATICS(RewardedAds);

void RewardedAds::SetShower(Shower shower) { CurrentShower() = std::move(shower); }
void RewardedAds::ResetStatics() { CurrentShower() = nullptr; }

void PlaySfx(const std::string& name) { SFXManager::Play(name); }
void PlayMusic(const std::string& name) { MusicManager::Play(name); }
void HapticSuccess() { QdVibrate::Haptic(kHapticSuccess); }
void HapticFailure() { QdVibrate::Haptic(kHapticFailure); }

void ShowBanner() {
  if (AdManager* ads = AdManager::ExistingInstance()) ads->ShowBanner(kBanner);
}

void HideBanner() {
  if (AdManager* ads = AdManager::ExistingInstance()) ads->HideBanner(kBanner);
}

void ShowInterstitial(const std::string& placement) {
  if (!GameManager::EnableAds()) return;
  if (AdManager* ads = AdManager::ExistingInstance()) ads->ShowInterstitial(placement, kInterstitial);
}

void LogAnalyticEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  if (AnalyticManager* analytics = AnalyticManager::ExistingInstance()) analytics->LogEvent(name, parameter, value);
}

void GrantAfterRewardedAd(const std::string& placement, std::function<void()> grant) {
  if (!GameManager::EnableAds()) {
    grant();
    return;
  }
  // An empty std::function tests false, which is how a null shower lets the request fall through
  // to the ad manager.
  if (const RewardedAds::Shower& shower = CurrentShower()) {
    shower(placement, std::move(grant));
    return;
  }
  AdManager* ads = AdManager::ExistingInstance();
  if (!ads) {
    engine::log::Error("rewarded advertisement " + placement + ": no advertisement facade; nothing granted");
    return;
  }
  // The grant is moved into the callback, so it does not depend on this call's own variables; the
  // int it receives is not used.
  ads->ShowAdsReward([grant = std::move(grant)](int) { grant(); }, placement, true);
}

}  // namespace game
