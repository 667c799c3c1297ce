#pragma once
// The facade every screen and button calls for advertisements: rewarded ads with a reward
// callback, interstitials and the banner. It does not check GameManager::EnableAds itself;
// callers do, and grant at once when ads are off.
//   AdManager::Instance()->ShowAdsReward([](int) { Grant(); }, "KLV_x3_keys", true);
// The reward callback runs only when a rewarded ad reports its reward (watched to the end);
// closing the ad early, or any failure, never calls it.
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "game/core/singleton.h"
#include "game/services/ad_types.h"

namespace game {

class MaxMediationController;

class AdManager : public Singleton<AdManager> {
 public:
  inline static const char* kNoVideoMessage = "No Video reward! Please try again later!";
  static constexpr float kNoVideoMessageSeconds = 2.f;

  engine::Ref<MaxMediationController> MaxMediation;  // on the same object, set in the scene

  std::function<void()> onLoaded;                      // kept, never invoked
  std::function<void(const std::string&)> onFailedToLoad;  // kept, never invoked
  std::function<void()> onOpening;                     // registered by callers, never invoked
  std::function<void()> onAdClicked;                   // registered by callers, never invoked
  std::function<void()> onClosed;                      // invoked by the "no ad" request (id 0)
  std::function<void(int)> onGetReward;                // the pending reward: invoked with 1

  // A rewarded request: shows a rewarded video when one is ready, else falls back to an
  // interstitial (which grants nothing), else tells the player. Returns a RewardAdStatus.
  int ShowAdsReward(std::function<void(int)> OnRewarded, const std::string& placement,
                    bool isAutoLog);
  // id 1: interstitial, 2: rewarded video, 0: no ad (runs onClosed). False when nothing shows.
  bool ShowInterstitial(const std::string& placement, int id);
  bool ShowInterstitial(const std::string& placement, int id, std::function<void()> onOpened,
                        std::function<void()> onClosedCallback,
                        std::function<void()> onAdClickedCallback,
                        std::function<void(int)> onGetRewardCallback);
  void RegisterInterstitialListener(std::function<void()> onOpened,
                                    std::function<void()> onClosedCallback,
                                    std::function<void()> onAdClickedCallback,
                                    std::function<void(int)> onGetRewardCallback);
  // id 2: rewarded video ready; 1: interstitial ready (each starts a load when not); 0: runs
  // onClosed and answers true; other ids false.
  bool IsInterstitialLoaded(int id);
  // A rewarded video is ready; otherwise starts loading the fallback format and answers false.
  bool IsReady();
  bool ShowBanner(int bannerId);
  bool HideBanner(int bannerId);
  void ForceHideBanner();
  bool HideInterstitial(int id);
  void Init();

  void Awake() override;
  void OnDestroy() override;

 private:
  MaxMediationController* Mediation() const;
  int FailRewarded(RewardAdStatus status, const std::string& placement, bool isAutoLog);
};

}  // namespace game
