#pragma once
// The scene's UI registry: the full-screen UI objects of the gameplay scene, published in
// class-wide references so any component can show or hide them. It keeps two overlays itself:
// the keys banner, shown for a while after a key is picked up, and the no-internet overlay,
// which follows the device's reachability every frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class UIController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> adUI;
  engine::Ref<engine::GameObject> itemRecvUI;
  engine::Ref<engine::GameObject> rewardUI;
  engine::Ref<engine::GameObject> progressRewardUI;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> mainMenuUI;
  engine::Ref<engine::GameObject> backRoomOfferUI;
  engine::Ref<engine::GameObject> keysCollectedUI;
  engine::Ref<engine::GameObject> buffButton;
  engine::Ref<engine::GameObject> buffManagerUI;
  engine::Ref<engine::GameObject> noInternetUI;
  engine::Ref<engine::GameObject> settingUI;
  engine::Ref<engine::GameObject> inGameUI;
  engine::Ref<engine::GameObject> roleShowUI;
  engine::Ref<engine::GameObject> controllerLayout;
  engine::Ref<engine::GameObject> tutorial0UI;
  engine::Ref<engine::GameObject> tutorial1UI;
  engine::Ref<engine::GameObject> tutorial2UI;
  engine::Ref<engine::GameObject> controlBlocker;
  engine::Ref<engine::GameObject> luckyWheelUI;
  engine::Ref<engine::GameObject> storeUI;
  engine::Ref<engine::GameObject> rateUI;
  engine::Ref<engine::GameObject> notificationsUI;
  engine::Ref<engine::GameObject> giftBoxUI;

  float keysCollectedUITimer = 0.f;
  float keysCollectedUIDuration = 2.f;  // seconds the keys banner stays up

  inline static engine::Ref<UIController> instance;
  inline static bool isKeysCollectedUIActive = false;
  inline static engine::Ref<engine::GameObject> adUIStatic;
  inline static engine::Ref<engine::GameObject> itemRecvUIStatic;
  inline static engine::Ref<engine::GameObject> rewardUIStatic;
  inline static engine::Ref<engine::GameObject> progressRewardUIStatic;
  inline static engine::Ref<engine::GameObject> maskStatic;
  inline static engine::Ref<engine::GameObject> mainMenuUIStatic;
  inline static engine::Ref<engine::GameObject> backRoomOfferUIStatic;
  inline static engine::Ref<engine::GameObject> keysCollectedUIStatic;
  inline static engine::Ref<engine::GameObject> buffButtonStatic;
  inline static engine::Ref<engine::GameObject> buffManagerUIStatic;
  inline static engine::Ref<engine::GameObject> noInternetUIStatic;
  inline static engine::Ref<engine::GameObject> settingUIStatic;
  inline static engine::Ref<engine::GameObject> inGameUIStatic;
  inline static engine::Ref<engine::GameObject> roleShowUIStatic;
  inline static engine::Ref<engine::GameObject> controllerLayoutStatic;
  inline static engine::Ref<engine::GameObject> tutorial0UIStatic;
  inline static engine::Ref<engine::GameObject> tutorial1UIStatic;
  inline static engine::Ref<engine::GameObject> tutorial2UIStatic;
  inline static engine::Ref<engine::GameObject> controlBlockerStatic;
  inline static engine::Ref<engine::GameObject> luckyWheelUIStatic;
  inline static engine::Ref<engine::GameObject> storeUIStatic;
  inline static engine::Ref<engine::GameObject> rateUIStatic;
  inline static engine::Ref<engine::GameObject> notificationsUIStatic;
  inline static engine::Ref<engine::GameObject> giftBoxUIStatic;

  // Shows the keys banner from the next frame on, for keysCollectedUIDuration.
  static void ActivateKeysCollectedUI();

  // Publishes every screen and opens the main menu.
  void Awake() override;
  void Update() override;

  static void ResetStatics();

 private:
  void UpdateKeysBanner();
  void UpdateNoInternetOverlay();
};

}  // namespace game
