#pragma once
// The ids of the managed panels and the entry and exit animations a panel can play. A panel id's
// name decides which layer its panel lives in, so the names are part of the contract.
#include <string_view>

#include "game/core/enums.h"

namespace game {

enum class UI_PANEL {
  NONE = 0,
  MainScreen = 1,
  PopupSetting = 2,
  PopupRate = 3,
  PopupGift = 4,
  VictoryScreen = 5,
  DefeatScreen = 6,
  ContinueScreen = 7,
  PopupTutorial = 8,
  PopupNoInternet = 9,
  PopupWarning = 10,
  PlayScreen = 11,
  PopupOfferNoAds = 12,
  QD_Place_Holder = 13,
};

enum class ANIM_IN {
  NONE = 0,
  FROM_TOP = 1,
  FROM_LEFT = 2,
  FROM_RIGHT = 3,
  FROM_BOT = 4,
  FADE_ALPHA = 5,
  FROM_SCALE = 6,
};

enum class ANIM_OUT {
  NONE = 0,
  TO_TOP = 1,
  TO_LEFT = 2,
  TO_RIGHT = 3,
  TO_BOT = 4,
  FADE_ALPHA = 5,
  TO_SCALE = 6,
};

}  // namespace game
