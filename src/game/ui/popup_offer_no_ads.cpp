/*
 * Shows the no-ads offer and handles its two buttons. Both play the click sound, start their
 * action if the manager for it exists, and then close the panel without looking at how the
 * advertisement or the purchase turned out.
 */
#include "game/ui/popup_offer_no_ads.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "game/core/game_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/audio_assistant.h"
#include "game/services/iap_manager.h"

namespace game {

ENGINE_COMPONENT(PopupOfferNoAds) {
  t.base<UIPanel>().method("Refuse", &PopupOfferNoAds::Refuse).method("BuyNoAds", &PopupOfferNoAds::BuyNoAds);
}
ENGINE_STATICS(PopupOfferNoAds);

void PopupOfferNoAds::ResetStatics() { Instance = nullptr; }

void PopupOfferNoAds::Show() {
  PopupOfferNoAds* panel = NewPanelAs<PopupOfferNoAds>(UI_PANEL::PopupOfferNoAds);
  if (!panel) return;
  Instance = panel;
  panel->OnAppear(0.f);
}

void PopupOfferNoAds::OnDisappear() {
  AudioAssistant::Shot(TYPE_SOUND::BUTTON);
  UIPanel::OnDisappear();
  // Only the panel that Instance still points to may clear it.
  if (Instance.get() == this) Instance = nullptr;
}

// Refusing shows an advertisement whether or not advertisements are on, as the offer always has.
void PopupOfferNoAds::Refuse() {
  AudioAssistant::Shot(TYPE_SOUND::BUTTON);
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial("RefuseOfferNoAds", 1);
  Close();
}

void PopupOfferNoAds::BuyNoAds() {
  AudioAssistant::Shot(TYPE_SOUND::BUTTON);
  // The product id comes from the GameManager; without one, or without the purchase manager, no
  // purchase starts but the panel still closes.
  if (const GameManager* manager = GameManager::ExistingInstance()) {
    if (IAPManager* iap = IAPManager::Instance()) iap->BuyProduct(manager->NoAdsId());
  }
  Close();
}

}  // namespace game
