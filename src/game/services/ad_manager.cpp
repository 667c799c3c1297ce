/*
 * Turns a game request for an advertisement into calls on the mediation component and reports back
 * which kind of outcome was chosen. A request first stores its callbacks in the manager's single
 * set of listener fields, then shows the ad by id, so a newer request replaces the callbacks of
 * the one before it. The readiness checks also act: when an ad is not ready they start a load for
 * a later attempt. The manager also listens for the no-ads purchase, which hides the banner.
 */
#include "game/services/ad_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/services/analytic_manager.h"
#include "game/services/max_mediation_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_notification.h"

namespace game {

ENGINE_COMPONENT(AdManager) {
  t.field("MaxMediation", &AdManager::MaxMediation)
      .method("ForceHideBanner", &AdManager::ForceHideBanner);
}

// The reference set in the scene wins; otherwise the component is looked up on the same object.
// Callers check for null before using the result, or rely on a readiness check that did.
MaxMediationController* AdManager::Mediation() const {
  if (MaxMediationController* set = MaxMediation.get()) return set;
  return GetComponent<MaxMediationController>();
}

void AdManager::Awake() {
  Singleton<AdManager>::Awake();
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    events->OnPurchaseNoAds.AddListener<&AdManager::ForceHideBanner>(*this);
  }
}

void AdManager::OnDestroy() {
  // Pairs with the listener added in Awake. The listener is bound to this object, so it has to be
  // removed before the object goes away.
  if (EventGlobalManager* events = EventGlobalManager::ExistingInstance()) {
    events->OnPurchaseNoAds.RemoveListener<&AdManager::ForceHideBanner>(*this);
  }
}

void AdManager::Init() {
  if (MaxMediationController* mediation = Mediation()) mediation->Init();
}

int AdManager::ShowAdsReward(std::function<void(int)> OnRewarded, const std::string& placement,
                             bool isAutoLog) {
  // The wrapper lets callers pass an empty callback: calling an empty std::function would throw,
  // so it is tested when the reward arrives.
  auto reward = [OnRewarded = std::move(OnRewarded)](int amount) {
    if (OnRewarded) OnRewarded(amount);
  };
  if (!GameManager::NetworkAvailable()) {
    return FailRewarded(RewardAdStatus::NoInternet, placement, isAutoLog);
  }
  // A false answer from IsReady has already started loading a fallback format, which may still be
  // unfinished when it is checked further down.
  if (IsReady()) {
    RegisterInterstitialListener(nullptr, nullptr, nullptr, reward);
    ShowInterstitial(placement, 2);
    return static_cast<int>(RewardAdStatus::ShowVideoReward);
  }
  // Logged as soon as no rewarded video is ready, even if an interstitial is then shown. With the
  // network up, an interstitial ready and no Inter_Reward flag, the player sees the interstitial
  // and the caller gets 2.
  if (isAutoLog) {
    if (AnalyticManager* analytics = AnalyticManager::Instance()) {
      analytics->LogEvent("Monetize_no_reward");
    }
  }
  MaxMediationController* mediation = Mediation();
  if (mediation && HasFormat(mediation->TypeAdsUse, TypeAdsMax::Inter_Reward)) {
    if (!mediation->IsRewardedInterstitialAdReady()) {
      return FailRewarded(RewardAdStatus::NoVideoNoInterstitialReward, placement, isAutoLog);
    }
    RegisterInterstitialListener(nullptr, nullptr, nullptr, reward);
    return static_cast<int>(RewardAdStatus::ShowInterstitialReward);
  }
  if (mediation && mediation->IsInterstitialReady()) {
    // An interstitial reports no reward: the callback stays pending and nothing is granted.
    RegisterInterstitialListener(nullptr, nullptr, nullptr, reward);
    ShowInterstitial(placement, 1);
    return static_cast<int>(RewardAdStatus::ShowInterstitialReward);
  }
  return FailRewarded(RewardAdStatus::NoVideoNoInterstitialReward, placement, isAutoLog);
}

int AdManager::FailRewarded(RewardAdStatus status, const std::string& placement, bool isAutoLog) {
  UINotification::InitNotification(kNoVideoMessage, kNoVideoMessageSeconds);
  // The notification object may be absent; the caller still gets its status.
  if (engine::GameObject* notification = UIController::notificationsUIStatic.get()) {
    notification->SetActive(true);
  }
  if (isAutoLog) {
    if (AnalyticManager* analytics = AnalyticManager::Instance()) {
      analytics->M_LogRewardNoInternet(placement, "");
      analytics->M_LogInterstitialNoInternet(placement, "");
    }
  }
  return static_cast<int>(status);
}

void AdManager::RegisterInterstitialListener(std::function<void()> onOpened,
                                             std::function<void()> onClosedCallback,
                                             std::function<void()> onAdClickedCallback,
                                             std::function<void(int)> onGetRewardCallback) {
  // All four fields are overwritten together, so a null argument clears the listener left by an
  // earlier request.
  onOpening = std::move(onOpened);
  onClosed = std::move(onClosedCallback);
  onAdClicked = std::move(onAdClickedCallback);
  onGetReward = std::move(onGetRewardCallback);
}

bool AdManager::ShowInterstitial(const std::string& placement, int id,
                                 std::function<void()> onOpened,
                                 std::function<void()> onClosedCallback,
                                 std::function<void()> onAdClickedCallback,
                                 std::function<void(int)> onGetRewardCallback) {
  // Registration has to come first: for id 0 the readiness check inside ShowInterstitial runs
  // onClosed at once. The callbacks stay registered even if nothing is shown.
  RegisterInterstitialListener(std::move(onOpened), std::move(onClosedCallback),
                               std::move(onAdClickedCallback), std::move(onGetRewardCallback));
  return ShowInterstitial(placement, id);
}

bool AdManager::ShowInterstitial(const std::string& placement, int id) {
  // For ids 1 and 2 a true answer means the mediation exists and is ready, which is why the cases
  // below use the pointer without a null check.
  if (!IsInterstitialLoaded(id)) return false;
  MaxMediationController* mediation = Mediation();
  switch (id) {
    case 2:
      MaxMediationController::SetWatchingAds();
      mediation->ShowRewardedAd(placement);
      return true;
    case 1:
      MaxMediationController::SetWatchingAds();
      mediation->ShowInterstitial(placement);
      return true;
    // The check above has already run onClosed, so nothing is left to do.
    case 0:
      return true;
    default:
      return false;
  }
}

bool AdManager::IsInterstitialLoaded(int id) {
  MaxMediationController* mediation = Mediation();
  switch (id) {
    case 2:
      if (mediation && mediation->IsRewardedAdReady()) return true;
      if (mediation) mediation->LoadRewardedAd();
      return false;
    case 1:
      if (mediation && mediation->IsInterstitialReady()) return true;
      if (mediation) mediation->LoadInterstitial();
      return false;
    case 0:
      // Asking with id 0 is itself the action, and onClosed is not cleared afterwards, so each
      // further call runs it again.
      if (onClosed) onClosed();
      return true;
    default:
      return false;
  }
}

bool AdManager::IsReady() {
  MaxMediationController* mediation = Mediation();
  if (!mediation) return false;
  if (mediation->IsRewardedAdReady()) return true;
  // TypeAdsUse is a sum of flags: 13 (1 + 4 + 8) contains Inter_Reward and loads the rewarded
  // interstitial, while 7 (1 + 2 + 4) does not and loads the plain one.
  if (HasFormat(mediation->TypeAdsUse, TypeAdsMax::Inter_Reward)) {
    mediation->LoadRewardedInterstitialAd();
  } else {
    mediation->LoadInterstitial();
  }
  return false;
}

bool AdManager::ShowBanner(int /*bannerId*/) {
  MaxMediationController* mediation = Mediation();
  return mediation && mediation->ShowBanner();
}

// Answers true even without a mediation. The banner id is ignored here, so the 1 passed by
// ForceHideBanner has no effect.
bool AdManager::HideBanner(int /*bannerId*/) {
  if (MaxMediationController* mediation = Mediation()) mediation->HideBanner();
  return true;
}

void AdManager::ForceHideBanner() { HideBanner(1); }

bool AdManager::HideInterstitial(int /*id*/) { return false; }

}  // namespace game
