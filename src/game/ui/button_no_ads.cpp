/*
 * Handles the buttons around the no-ads panel: showing it, hiding it and starting the purchase.
 * Each handler plays the click sound first and skips the panel when noAdsUI is unset.
 */
#include "game/ui/button_no_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/game_manager.h"
#include "game/meta/screen_services.h"
#include "game/services/iap_manager.h"

namespace game {

ENGINE_COMPONENT(ButtonNoAds) {
  t.field("noAdsUI", &ButtonNoAds::noAdsUI)
      .method("OpenNoAdsUI", &ButtonNoAds::OpenNoAdsUI)
      .method("CloseNoAdsUI", &ButtonNoAds::CloseNoAdsUI)
      .method("PurchaseNoAds", &ButtonNoAds::PurchaseNoAds);
}

void ButtonNoAds::OpenNoAdsUI() {
  PlayButtonSound();
  if (engine::GameObject* panel = noAdsUI.get()) panel->SetActive(true);
}

void ButtonNoAds::CloseNoAdsUI() {
  PlayButtonSound();
  if (engine::GameObject* panel = noAdsUI.get()) panel->SetActive(false);
}

// The product id comes from the GameManager, so without one no purchase starts. The panel is
// hidden in every case, without looking at how the purchase went.
void ButtonNoAds::PurchaseNoAds() {
  PlayButtonSound();
  if (const GameManager* manager = GameManager::ExistingInstance()) {
    if (IAPManager* iap = IAPManager::Instance()) iap->BuyProduct(manager->NoAdsId());
  }
  if (engine::GameObject* panel = noAdsUI.get()) panel->SetActive(false);
}

}  // namespace game
