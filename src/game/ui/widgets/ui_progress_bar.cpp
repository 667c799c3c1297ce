/*
 * Moves the bar toward each new value with tweens and keeps a thumb at its edge. SetValue chooses
 * between a direct tween and the WrapAround coroutine, and stores the target at once, so value
 * runs ahead of what is drawn. SetShown and AnimateTo first stop the bar's tweens, and LateUpdate
 * reads the drawn fill back to place the thumb.
 */
#include "game/ui/widgets/ui_progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/dotween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/ui_utils.h"

namespace game {
namespace {

constexpr float kAnimationSeconds = 0.3f;
constexpr float kThumbHiddenAbove = 0.96f;  // the thumb would stick out past a nearly full bar

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
  const engine::Image* i = image.get();
  return i ? i->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

ENGINE_COMPONENT(UIProgressBar) {
  t.field("ProgressLb", &UIProgressBar::ProgressLb)
      .field("FG", &UIProgressBar::FG)
      .field("BG", &UIProgressBar::BG)
      .field("Thumb", &UIProgressBar::Thumb)
      .field("value", &UIProgressBar::value)
      .field("Sliced", &UIProgressBar::Sliced);
}

float UIProgressBar::FullWidth() const {
  const engine::RectTransform* background = RectOf(BG);
  return background ? background->rect().width : 0.f;
}

// An amount of 0 to 1 shown at once: the fill, or the sliced foreground's share of the width.
// A tween still running on the bar would write over it, even on its last frame.
void UIProgressBar::SetShown(float amount) {
  StopBarTweens(false);
  if (Sliced) {
    if (engine::RectTransform* foreground = RectOf(FG)) foreground->sizeDelta.x = FullWidth() * amount;
  } else if (engine::Image* foreground = FG.get()) {
    foreground->fillAmount = amount;
  }
}

void UIProgressBar::StopBarTweens(bool complete) {
  // Fill changes are animated through the image and width changes through its rect, so both are
  // stopped. Passing true finishes the tweens at their end value; false leaves the bar where it
  // is.
  if (engine::Image* foreground = FG.get()) engine::DOTween::Kill(*foreground, complete);
  if (engine::RectTransform* foreground = RectOf(FG)) engine::DOTween::Kill(*foreground, complete);
}

void UIProgressBar::AnimateTo(float amount, float duration) {
  StopBarTweens(false);
  if (Sliced) {
    if (engine::RectTransform* foreground = RectOf(FG)) {
      Utils::ChangeImageWidth(*foreground, FullWidth() * amount, duration);
    }
  } else if (engine::Image* foreground = FG.get()) {
    Utils::ChangeImageFill(*foreground, foreground->fillAmount, amount, duration);
  }
}

engine::Routine UIProgressBar::WrapAround(float oldValue, float newValue) {
  // Time is split by distance, which gives both parts the same average speed. Going from 0.8 to
  // 0.3 covers 0.2 up and 0.3 from empty, 0.5 in all, so the parts take 0.12 and 0.18 seconds.
  // Going from 1 to 0 has no travel, and the bar is simply emptied.
  const float travel = (1.f - oldValue) + newValue;
  const float toFull = travel > 0.f ? kAnimationSeconds * (1.f - oldValue) / travel : 0.f;
  const float fromEmpty = travel > 0.f ? kAnimationSeconds * newValue / travel : 0.f;
  if (toFull > 0.f) {
    AnimateTo(1.f, toFull);
    co_await engine::WaitForSeconds(toFull);
    StopBarTweens(true);  // the climb may be a frame short of full when the wait ends
  }
  SetShown(0.f);
  if (fromEmpty > 0.f) AnimateTo(newValue, fromEmpty);
}

void UIProgressBar::SetValue(float newValue, bool reverse) {
  if (!reverse && newValue < value) {
    // An earlier wrap still in its wait would resume and empty the bar in the middle of this one.
    StopAllCoroutines();
    StartCoroutine(WrapAround(value, newValue));
  } else if (Sliced) {
    AnimateTo(newValue, kAnimationSeconds);
  } else if (engine::Image* foreground = FG.get()) {
    StopBarTweens(false);
    Utils::ChangeImageFill(*foreground, value, newValue, kAnimationSeconds);
  }
  value = newValue;
}

void UIProgressBar::SetValue(float oldValue, float newValue, bool reverse) {
  SetShown(oldValue);
  // The stored value must be the old one before the call, since it decides whether the bar wraps.
  value = oldValue;
  SetValue(newValue, reverse);
}

void UIProgressBar::LateUpdate() {
  engine::Image* thumb = Thumb.get();
  const engine::Image* foreground = FG.get();
  if (Sliced || !thumb || !foreground) return;
  const float fill = foreground->fillAmount;
  engine::GameObject& marker = thumb->gameObject();
  if (fill > kThumbHiddenAbove) {
    if (marker.activeSelf()) marker.SetActive(false);
    return;
  }
  if (!marker.activeSelf()) marker.SetActive(true);
  const engine::RectTransform* rect = RectOf(FG);
  const float width = rect ? rect->rect().width : 0.f;
  engine::Vector3 position = thumb->transform().localPosition();
  // Fill 0 maps to minus half the width and fill 1 to plus half: at fill 0.25 on a width of 200, x
  // is -50.
  position.x = fill * width - 0.5f * width;
  thumb->transform().SetLocalPosition(position);
}

}  // namespace game
