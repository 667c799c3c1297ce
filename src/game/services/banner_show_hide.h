#pragma once
// Placed on a screen: the banner shows while the screen is enabled (when ads run).
#include "engine/core/component.h"

namespace game {

class BannerShowHide : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
