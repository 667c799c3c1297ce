/*
 * Keeps the gift button's label and ready mark in step with GiftTimer, by asking it again every
 * frame. A tap only opens the gift screen, which decides for itself what to show.
 */
#include "game/meta/gift/ui_button_gift_box.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/meta/gift/gift_timer.h"
#include "game/ui/ui_controller.h"

namespace game {

ENGINE_COMPONENT(UIButtonGiftBox) {
  t.field("readyWarning", &UIButtonGiftBox::readyWarning).method("OpenGiftBoxUI", &UIButtonGiftBox::OpenGiftBoxUI);
}
ENGINE_COMPONENT(UIButtonGiftBox1) {}

// Matches part of the name, so "ButtonHourlyReward(Clone)" counts too.
bool UIButtonGiftBox::IsTheMenusButton() const {
  return gameObject().name.find(kButtonName) != std::string::npos;
}

void UIButtonGiftBox::OnEnable() {
  if (!IsTheMenusButton()) return;
  engine::Transform& self = transform();
  // Without a child, or without a text on it, giftTimer is null and Refresh updates the ready mark
  // alone.
  giftTimer = self.childCount() > 0 ? self.GetChild(0)->gameObject().GetComponent<engine::Text>() : nullptr;
  Refresh();
}

void UIButtonGiftBox::Update() {
  if (IsTheMenusButton()) Refresh();
}

void UIButtonGiftBox::Refresh() {
  const bool available = GiftTimer::IsGiftAvailable();
  if (engine::Text* text = giftTimer.get()) text->text = available ? "GIFT" : GiftTimer::RemainingText();
  engine::GameObject* mark = readyWarning.get();
  // The mark is switched only when its state differs, not on every frame.
  if (mark && mark->activeSelf() != available) mark->SetActive(available);
}

void UIButtonGiftBox::OpenGiftBoxUI() {
  if (engine::GameObject* screen = UIController::giftBoxUIStatic.get()) screen->SetActive(true);
}

}  // namespace game
