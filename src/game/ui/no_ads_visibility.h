#pragma once
// What shows only while advertisements run: the no-ads offers vanish once they are off, and the
// no-ads panel gives the banner back when it closes.
#include "engine/core/component.h"

namespace game {

class UINoAds : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  void HideWithoutAds();
};

class UINoAdsPopup : public engine::Component {
 public:
  void OnDisable() override;
};

}  // namespace game
