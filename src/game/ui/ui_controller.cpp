/*
 * Publishes the scene's UI objects in static references and drives two overlays. The kScreens
 * table is behind the field registration, the publishing in Awake and the clearing in
 * ResetStatics, so the three stay in step. ActivateKeysCollectedUI only raises a static flag; the
 * controller's Update then shows the banner, counts its time and lowers the flag, and also matches
 * the no-internet object to the network state.
 */
#include "game/ui/ui_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

using ScreenRef = engine::Ref<engine::GameObject>;

// Each registry field, the class-wide copy it is published in, and its name in scene data.
struct PublishedScreen {
  const char* name;
  // A pointer to member, so one table serves whichever controller is waking up: Awake reads the
  // field through this.
  ScreenRef UIController::*field;
  ScreenRef* published;
};

// A new screen needs its field, its static and a row here; without the row it is neither
// registered, published nor cleared.
const PublishedScreen kScreens[] = {
    {"adUI", &UIController::adUI, &UIController::adUIStatic},
    {"itemRecvUI", &UIController::itemRecvUI, &UIController::itemRecvUIStatic},
    {"rewardUI", &UIController::rewardUI, &UIController::rewardUIStatic},
    {"progressRewardUI", &UIController::progressRewardUI, &UIController::progressRewardUIStatic},
    {"mask", &UIController::mask, &UIController::maskStatic},
    {"mainMenuUI", &UIController::mainMenuUI, &UIController::mainMenuUIStatic},
    {"backRoomOfferUI", &UIController::backRoomOfferUI, &UIController::backRoomOfferUIStatic},
    {"keysCollectedUI", &UIController::keysCollectedUI, &UIController::keysCollectedUIStatic},
    {"buffButton", &UIController::buffButton, &UIController::buffButtonStatic},
    {"buffManagerUI", &UIController::buffManagerUI, &UIController::buffManagerUIStatic},
    {"noInternetUI", &UIController::noInternetUI, &UIController::noInternetUIStatic},
    {"settingUI", &UIController::settingUI, &UIController::settingUIStatic},
    {"inGameUI", &UIController::inGameUI, &UIController::inGameUIStatic},
    {"roleShowUI", &UIController::roleShowUI, &UIController::roleShowUIStatic},
    {"controllerLayout", &UIController::controllerLayout, &UIController::controllerLayoutStatic},
    {"tutorial0UI", &UIController::tutorial0UI, &UIController::tutorial0UIStatic},
    {"tutorial1UI", &UIController::tutorial1UI, &UIController::tutorial1UIStatic},
    {"tutorial2UI", &UIController::tutorial2UI, &UIController::tutorial2UIStatic},
    {"controlBlocker", &UIController::controlBlocker, &UIController::controlBlockerStatic},
    {"luckyWheelUI", &UIController::luckyWheelUI, &UIController::luckyWheelUIStatic},
    {"storeUI", &UIController::storeUI, &UIController::storeUIStatic},
    {"rateUI", &UIController::rateUI, &UIController::rateUIStatic},
    {"notificationsUI", &UIController::notificationsUI, &UIController::notificationsUIStatic},
    {"giftBoxUI", &UIController::giftBoxUI, &UIController::giftBoxUIStatic},
};

void SetShown(engine::GameObject* object, bool shown) {
  // Both overlays come through here from Update, so SetActive is called only when the state really
  // differs.
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

ENGINE_COMPONENT(UIController) {
  for (const PublishedScreen& screen : kScreens) t.field(screen.name, screen.field);
  t.field("keysCollectedUIDuration", &UIController::keysCollectedUIDuration);
}
ENGINE_STATICS(UIController);

void UIController::Awake() {
  instance = this;
  // The flag is static and outlives a controller; clearing it keeps a banner requested earlier
  // from showing up in a new scene.
  isKeysCollectedUIActive = false;
  keysCollectedUITimer = 0.f;
  // This copies the references as they are now; assigning a field later leaves its static
  // unchanged.
  for (const PublishedScreen& screen : kScreens) *screen.published = this->*screen.field;
  if (mainMenuUI) mainMenuUI->SetActive(true);
}

void UIController::Update() {
  UpdateKeysBanner();
  UpdateNoInternetOverlay();
}

// Calling this while the banner is up does not restart the timer, so a second key does not extend
// the time.
void UIController::ActivateKeysCollectedUI() { isKeysCollectedUIActive = true; }

void UIController::UpdateKeysBanner() {
  if (!isKeysCollectedUIActive) return;
  SetShown(keysCollectedUI.get(), true);
  keysCollectedUITimer += engine::Time::deltaTime();
  // With a duration of 2 and frames of 0.5 seconds, the fourth frame reaches 2 and goes on to hide
  // the banner.
  if (keysCollectedUITimer < keysCollectedUIDuration) return;
  // Back to zero so that the next activation gets its full time.
  keysCollectedUITimer = 0.f;
  SetShown(keysCollectedUI.get(), false);
  isKeysCollectedUIActive = false;
}

void UIController::UpdateNoInternetOverlay() {
  SetShown(noInternetUI.get(), !GameManager::NetworkAvailable());
}

void UIController::ResetStatics() {
  instance = nullptr;
  isKeysCollectedUIActive = false;
  // Until the next Awake the published references are null, so users have to test them first.
  for (const PublishedScreen& screen : kScreens) *screen.published = nullptr;
}

}  // namespace game
