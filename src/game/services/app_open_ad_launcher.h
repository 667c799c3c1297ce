#pragma once
// Starts the app-open ad SDK and its first load, retries a failed waterfall later, and passes the
// game's returns from the background to the app-open ads. Lives on the ad facade's object.
#include "game/core/singleton.h"

namespace game {

class AppOpenAdLauncher : public Singleton<AppOpenAdLauncher> {
 public:
  static void Init();
  // After a whole waterfall failed: loads again after TryGetAOATime seconds when that is positive.
  static void TryGetAOA();

  void LoadAOA();  // bindable, for the retry timer
  void OnApplicationPause(bool paused) override;
};

}  // namespace game
