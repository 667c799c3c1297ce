#pragma once
// The no-ads panel's buttons: open it, close it, and buy no-ads (which closes it too).
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonNoAds : public engine::Component {
 public:
  engine::Ref<engine::GameObject> noAdsUI;

  void OpenNoAdsUI();
  void CloseNoAdsUI();
  void PurchaseNoAds();
};

}  // namespace game
