/*
 * Reads the gift's gold from the panel's label when the buttons come on and holds it in goldAmount
 * until one of them is tapped. The plain claim pays that amount at once, while the doubled claim
 * pays through a callback handed to the rewarded ad. Both end in Take, which pays, restarts
 * GiftTimer and hides the gift screen. Going back only hides the screen, so a gift that is due
 * stays due.
 */
#include "game/meta/gift/button_gift_box.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/core/qd_debug.h"
#include "game/meta/gift/gift_timer.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"
#include "game/world/gold_collected_show.h"

namespace game {

ENGINE_COMPONENT(ButtonGiftBox) {
  t.field("value", &ButtonGiftBox::value)
      .method("OnClaimX2Clicked", &ButtonGiftBox::OnClaimX2Clicked)
      .method("X2GoldReal", &ButtonGiftBox::X2GoldReal)
      .method("OnNoThanksClicked", &ButtonGiftBox::OnNoThanksClicked)
      .method("OnBackButtonClicked", &ButtonGiftBox::OnBackButtonClicked);
}

// The panel draws the amount when it shows, just before its buttons read it.
void ButtonGiftBox::OnEnable() {
  const engine::Text* text = value.get();
  const std::string shown = text ? text->text : std::string();
  int amount = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), amount);
  // The whole label has to be a number: "120" gives 120, while "120G", an empty label or a value
  // too large for an int gives 0.
  goldAmount = error == std::errc() && end == shown.data() + shown.size() ? amount : 0;
  QdDebug::Log("Gift: " + std::to_string(goldAmount) + " gold");
}

void ButtonGiftBox::OnNoThanksClicked() { Take(goldAmount); }

void ButtonGiftBox::OnClaimX2Clicked() {
  const engine::Ref<ButtonGiftBox> self(this);
  // The callback holds a Ref instead of `this`, and pays nothing if the button is gone by the time
  // it runs.
  GrantAfterRewardedAd(kDoublePlacement, [self] {
    if (ButtonGiftBox* button = self.get()) button->X2GoldReal(1);
  });
}

void ButtonGiftBox::X2GoldReal(int) { Take(2 * goldAmount); }

void ButtonGiftBox::OnBackButtonClicked() {
  if (engine::GameObject* screen = UIController::giftBoxUIStatic.get()) screen->SetActive(false);
}

void ButtonGiftBox::Take(int amount) {
  GoldCollectedShow::AddToWallet(amount);
  GiftTimer::Restart();
  if (engine::GameObject* screen = UIController::giftBoxUIStatic.get()) screen->SetActive(false);
}

}  // namespace game
