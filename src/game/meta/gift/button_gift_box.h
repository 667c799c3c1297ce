#pragma once
// The gift panel's buttons: take the gift, take it doubled for an advertisement, or leave it for
// later. Taking it starts the next countdown.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class ButtonGiftBox : public engine::Component {
 public:
  inline static const char* kDoublePlacement = "KLV_claim_x2_gold_on_gift";

  int goldAmount = 0;
  engine::Ref<engine::Text> value;  // the panel's amount

  void OnClaimX2Clicked();
  void X2GoldReal(int result);
  void OnNoThanksClicked();
  void OnBackButtonClicked();

  void OnEnable() override;

 private:
  void Take(int amount);
};

}  // namespace game
