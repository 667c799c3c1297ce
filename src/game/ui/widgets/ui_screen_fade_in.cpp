/*
 * Holds a CanvasGroup at zero opacity and closed to input from each enable, counts delayDuration
 * of game time in Update, then fades it in once. Input comes back when that fade completes: with
 * the defaults, about 1.5 plus 0.5 seconds after the screen appears.
 */
#include "game/ui/widgets/ui_screen_fade_in.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace game {

ENGINE_COMPONENT(UIScreenFadeIn) {
  t.field("fadeDuration", &UIScreenFadeIn::fadeDuration)
      .field("delayDuration", &UIScreenFadeIn::delayDuration);
}

void UIScreenFadeIn::OnEnable() {
  delayTimer = 0.f;
  hasJustAppeared = true;
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->alpha = 0.f;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

void UIScreenFadeIn::Update() {
  if (!hasJustAppeared) return;
  delayTimer += engine::Time::deltaTime();
  if (delayTimer < delayDuration) return;
  delayTimer = 0.f;
  hasJustAppeared = false;
  FadeIn(fadeDuration);
}

void UIScreenFadeIn::FadeIn(float duration) {
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  // The callback holds the group's Ref, so it does not depend on this component.
  Fade(1.f, duration, [group] {
    if (engine::CanvasGroup* g = group.get()) {
      g->interactable = true;
      g->blocksRaycasts = true;
    }
  });
}

void UIScreenFadeIn::Fade(float endValue, float duration, std::function<void()> onEnd) {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  // The earlier fade is stopped first so that two tweens do not write the opacity against each
  // other.
  fadeTween.Kill();
  fadeTween = engine::DOFade(*group, endValue, duration).OnComplete(std::move(onEnd));
}

}  // namespace game
