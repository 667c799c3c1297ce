/*
 * Chooses between two panels of the gift screen by asking GiftTimer when the screen opens. The
 * countdown panel asks again each frame and, once the gift is due, finds the screen through the
 * static Instance to turn the other panel on. The gift panel draws its gold each time it is
 * enabled, so reopening the screen draws a new amount.
 */
#include "game/meta/gift/ui_gift_box.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/meta/gift/gift_timer.h"

namespace game {
namespace {

// Does nothing for a missing panel or one already in the wanted state, so callers need no checks
// of their own.
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* p = panel.get(); p && p->activeSelf() != shown) p->SetActive(shown);
}

}  // namespace

ENGINE_COMPONENT(UIGiftBox) {
  t.field("giftBoxAvailableUI", &UIGiftBox::giftBoxAvailableUI)
      .field("giftBoxNotAvailableUI", &UIGiftBox::giftBoxNotAvailableUI);
}
ENGINE_COMPONENT(UIGiftBoxAvailable) {
  t.field("buttonSkip", &UIGiftBoxAvailable::buttonSkip)
      .field("goldAmount", &UIGiftBoxAvailable::goldAmount)
      .field("minGold", &UIGiftBoxAvailable::minGold)
      .field("maxGold", &UIGiftBoxAvailable::maxGold);
}
ENGINE_COMPONENT(UIGiftBoxNotAvailable) { t.field("giftTimer", &UIGiftBoxNotAvailable::giftTimer); }
ENGINE_STATICS(UIGiftBox);

void UIGiftBox::ResetStatics() { Instance = nullptr; }

void UIGiftBox::Awake() { Instance = this; }

void UIGiftBox::OnEnable() {
  const bool available = GiftTimer::IsGiftAvailable();
  Show(giftBoxNotAvailableUI, !available);
  Show(giftBoxAvailableUI, available);
}

// Leaves both panels off, so the next opening begins with neither and picks one by the timer as it
// stands then.
void UIGiftBox::OnDisable() {
  Show(giftBoxAvailableUI, false);
  Show(giftBoxNotAvailableUI, false);
}

void UIGiftBoxAvailable::OnEnable() {
  // With the default limits the draw gives 50 to 149. The amount is kept only as the label's text.
  const int amount = engine::Random::Range(minGold, maxGold);
  if (engine::Text* text = goldAmount.get()) text->text = std::to_string(amount);
}

void UIGiftBoxNotAvailable::OnEnable() { Refresh(); }
void UIGiftBoxNotAvailable::Update() { Refresh(); }

// The panels are siblings under the gift screen; the countdown hands over to the gift itself.
void UIGiftBoxNotAvailable::Refresh() {
  const UIGiftBox* screen = UIGiftBox::Instance.get();
  if (!GiftTimer::IsGiftAvailable()) {
    if (engine::Text* text = giftTimer.get()) text->text = GiftTimer::RemainingText();
    return;
  }
  if (screen) Show(screen->giftBoxAvailableUI, true);
  // Goes off last, once the gift panel is on; being disabled also ends this panel's own per-frame
  // check.
  gameObject().SetActive(false);
}

}  // namespace game
