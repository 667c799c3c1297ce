#include "game/ui/ui_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(UIController) {
  t.field("adUI", &UIController::adUI)
      .field("itemRecvUI", &UIController::itemRecvUI)
      .field("rewardUI", &UIController::rewardUI)
      .field("progressRewardUI", &UIController::progressRewardUI)
      .field("mask", &UIController::mask)
      .field("mainMenuUI", &UIController::mainMenuUI)
      .field("backRoomOfferUI", &UIController::backRoomOfferUI)
      .field("keysCollectedUI", &UIController::keysCollectedUI)
      .field("buffButton", &UIController::buffButton)
      .field("buffManagerUI", &UIController::buffManagerUI)
      .field("noInternetUI", &UIController::noInternetUI)
      .field("settingUI", &UIController::settingUI)
      .field("inGameUI", &UIController::inGameUI)
      .field("roleShowUI", &UIController::roleShowUI)
      .field("controllerLayout", &UIController::controllerLayout)
      .field("tutorial0UI", &UIController::tutorial0UI)
      .field("tutorial1UI", &UIController::tutorial1UI)
      .field("tutorial2UI", &UIController::tutorial2UI)
      .field("controlBlocker", &UIController::controlBlocker)
      .field("luckyWheelUI", &UIController::luckyWheelUI)
      .field("storeUI", &UIController::storeUI)
      .field("rateUI", &UIController::rateUI)
      .field("notificationsUI", &UIController::notificationsUI)
      .field("giftBoxUI", &UIController::giftBoxUI);
}
ENGINE_STATICS(UIController);

void UIController::Awake() {
  instance = this;
  adUIStatic = adUI;
  itemRecvUIStatic = itemRecvUI;
  rewardUIStatic = rewardUI;
  progressRewardUIStatic = progressRewardUI;
  maskStatic = mask;
  mainMenuUIStatic = mainMenuUI;
  backRoomOfferUIStatic = backRoomOfferUI;
  keysCollectedUIStatic = keysCollectedUI;
  buffButtonStatic = buffButton;
  buffManagerUIStatic = buffManagerUI;
  noInternetUIStatic = noInternetUI;
  settingUIStatic = settingUI;
  inGameUIStatic = inGameUI;
  roleShowUIStatic = roleShowUI;
  controllerLayoutStatic = controllerLayout;
  tutorial0UIStatic = tutorial0UI;
  tutorial1UIStatic = tutorial1UI;
  tutorial2UIStatic = tutorial2UI;
  controlBlockerStatic = controlBlocker;
  luckyWheelUIStatic = luckyWheelUI;
  storeUIStatic = storeUI;
  rateUIStatic = rateUI;
  notificationsUIStatic = notificationsUI;
  giftBoxUIStatic = giftBoxUI;
  if (mainMenuUI) mainMenuUI->SetActive(true);
}

void UIController::ResetStatics() {
  instance = nullptr;
  adUIStatic = nullptr;
  itemRecvUIStatic = nullptr;
  rewardUIStatic = nullptr;
  progressRewardUIStatic = nullptr;
  maskStatic = nullptr;
  mainMenuUIStatic = nullptr;
  backRoomOfferUIStatic = nullptr;
  keysCollectedUIStatic = nullptr;
  buffButtonStatic = nullptr;
  buffManagerUIStatic = nullptr;
  noInternetUIStatic = nullptr;
  settingUIStatic = nullptr;
  inGameUIStatic = nullptr;
  roleShowUIStatic = nullptr;
  controllerLayoutStatic = nullptr;
  tutorial0UIStatic = nullptr;
  tutorial1UIStatic = nullptr;
  tutorial2UIStatic = nullptr;
  controlBlockerStatic = nullptr;
  luckyWheelUIStatic = nullptr;
  storeUIStatic = nullptr;
  rateUIStatic = nullptr;
  notificationsUIStatic = nullptr;
  giftBoxUIStatic = nullptr;
}

}  // namespace game
