#pragma once
// The template no-ads offer: buying starts the purchase, refusing shows an advertisement; either
// closes it.
#include "engine/core/handle.h"
#include "game/ui/ui_panel.h"

namespace game {

class PopupOfferNoAds : public UIPanel {
 public:
  inline static engine::Ref<PopupOfferNoAds> Instance;

  static void Show();
  UI_PANEL GetID() const override { return UI_PANEL::PopupOfferNoAds; }
  void OnDisappear() override;

  void Refuse();
  void BuyNoAds();

  static void ResetStatics();
};

}  // namespace game
