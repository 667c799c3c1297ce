/*
 * Plays a list of tweeners together, forward or in reverse, and reports the finish with one event
 * per direction. Play starts the tweeners and then schedules ForwardFinish or ReserveFinish on a
 * timer set to the longest duration, so the end is not taken from the tweens themselves.
 */
#include "game/ui/widgets/ui_tween_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/ui/widgets/ui_tweener.h"

namespace game {

ENGINE_COMPONENT(UITweenPlayer) {
  t.field("AutoPlay", &UITweenPlayer::AutoPlay)
      .field("ListTween", &UITweenPlayer::ListTween)
      .field("OnForwardFinish", &UITweenPlayer::OnForwardFinish)
      .field("OnReserveFinish", &UITweenPlayer::OnReserveFinish)
      .method("PlayForward", &UITweenPlayer::PlayForward)
      .method("PlayReserve", &UITweenPlayer::PlayReserve)
      .method("ForwardFinish", &UITweenPlayer::ForwardFinish)
      .method("ReserveFinish", &UITweenPlayer::ReserveFinish);
}

float UITweenPlayer::MaxDuration() const {
  float longest = 0.f;
  for (const engine::Ref<UITweener>& tweener : ListTween) {
    // Cleared entries are passed over, and a list with no live tweener gives 0.
    if (const UITweener* t = tweener.get()) longest = std::max(longest, t->MaxDuration());
  }
  return longest;
}

void UITweenPlayer::OnEnable() {
  if (AutoPlay) PlayForward();
}

void UITweenPlayer::PlayForward() { Play(true); }
void UITweenPlayer::PlayReserve() { Play(false); }

void UITweenPlayer::Play(bool forward) {
  // An empty group reports a forward finish even when played backward; screens wired to it
  // wait on that one event.
  if (ListTween.empty()) {
    OnForwardFinish.Invoke();
    return;
  }
  for (const engine::Ref<UITweener>& tweener : ListTween) {
    UITweener* t = tweener.get();
    // Inactive tweeners are not played, yet MaxDuration still counts them, so they can hold the
    // finish back.
    if (!t || !t->gameObject().activeInHierarchy()) continue;
    forward ? t->Reset() : t->Complete();
    t->PlayAnim(forward);
  }
  // Both names must match the methods registered above.
  Invoke(forward ? "ForwardFinish" : "ReserveFinish", MaxDuration());
}

void UITweenPlayer::ForwardFinish() { OnForwardFinish.Invoke(); }

void UITweenPlayer::ReserveFinish() { OnReserveFinish.Invoke(); }

}  // namespace game
