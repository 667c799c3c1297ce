#pragma once
// App-open ads: one when the game starts and one whenever it comes back from the background,
// loaded through a waterfall of ad unit ids (the game settings' AOAListIds, best first). A loaded
// ad is good for four hours. Served by the app-open kind of engine::LocalAdNetwork.
#include <optional>
#include <string>

#include "engine/services/date_time.h"

namespace game {

class AppOpenAdManager {
 public:
  static constexpr double kValiditySeconds = 4 * 3600.0;

  // The lazily made instance.
  static AppOpenAdManager& Instance();

  inline static bool ConfigOpenApp = true;    // remote key "AppOpenAds"
  inline static bool ConfigResumeApp = true;  // remote key "AppResumeAds"
  inline static int WaterfallTierCount = 3;   // remote key "WaterfallTierCount"
  inline static bool TestFillAOA = false;     // remote key "TestFillAOA": one more tier
  inline static bool ResumeFromAds = false;   // a mediation ad is on screen
  inline static int TryGetAOATime = -1;       // remote key "TryGetAOATime"; <= 0 never

  // The unit id of the loaded ad, when there is one, and when it was loaded (UTC).
  std::optional<std::string> ad;
  engine::DateTime loadTime;
  bool isShowingAd = false;
  bool showFirstOpen = false;
  int tierIndex = 1;

  void LoadAOA();
  // An ad is loaded and younger than four hours.
  bool IsAdAvailable() const;
  bool ShowAdIfAvailable();
  // The game came back from the background.
  void OnAppStateChanged(bool paused);

  static void ResetStatics();

 private:
  static bool IsDeveloperStart();
  void OnLoaded(const std::string& unit);
  void OnLoadFailed(const std::string& message);
  std::string UnitForTier() const;
  bool listening_ = false;
};

}  // namespace game
