#pragma once
// The gameplay scene's first-time flags, which callers use to decide on advertisements: the
// in-round offers are free until their flag is 1 (kept in the preference store), the store's
// interstitial and the lucky wheel's layout happen once per scene.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class IngameAdManager : public engine::Component {
 public:
  inline static engine::Ref<IngameAdManager> Instance;

  bool hasPlayerOpenedStoreOnce = false;
  int hasPlayerActivateBuffSeeThroughOnce = 0;
  int hasPlayerActivateBuffPowerUpOnce = 0;
  bool hasPlayerOpenedLuckyWheelOnce = false;

  // Whether an in-round offer has been used before (its flag is 1). Without a manager in the
  // scene the stored flags answer, and marking a use stores it at once.
  static bool PowerUpUsedBefore();
  static bool SeeThroughUsedBefore();
  static void MarkPowerUpUsed();
  static void MarkSeeThroughUsed();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void ResetStatics();
};

}  // namespace game
