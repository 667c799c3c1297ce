/*
 * Plays a list of timed moves, scales and fades on the canvas group in Root, forward or backward.
 * PlayAnim starts one coroutine for each entry that isn't NONE; it waits out the entry's delay,
 * sets the start value through Apply and leaves the rest to a tween from TweenTo. The end of a
 * play is one timed call to ForwardFinish or ReserveFinish, which raises its event and then snaps
 * the entries to their final values. Plays share Root's transform and opacity, so a new one first
 * stops the tweens and waiting coroutines of the last.
 */
#include "game/ui/widgets/ui_tweener.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace game {
namespace {

engine::Vector3 Direction(UITweener::ANIM anim) {
  switch (anim) {
    case UITweener::ANIM::MOVE_LEFT: return {-1.f, 0.f, 0.f};
    case UITweener::ANIM::MOVE_RIGHT: return {1.f, 0.f, 0.f};
    case UITweener::ANIM::MOVE_UP: return {0.f, 1.f, 0.f};
    case UITweener::ANIM::MOVE_DOWN: return {0.f, -1.f, 0.f};
    default: return engine::Vector3(0.f);
  }
}

// Holds only while the four moves stay consecutive in ANIM, 1 to 4.
bool IsMove(UITweener::ANIM anim) {
  return anim >= UITweener::ANIM::MOVE_LEFT && anim <= UITweener::ANIM::MOVE_DOWN;
}

}  // namespace

ENGINE_ENUM(UITweener::ANIM, {{"NONE", 0},
                              {"MOVE_LEFT", 1},
                              {"MOVE_RIGHT", 2},
                              {"MOVE_UP", 3},
                              {"MOVE_DOWN", 4},
                              {"SCALE", 5},
                              {"FADE", 6}});

ENGINE_STRUCT(UITweener::AnimUISetup) {
  s.field("Anim", &UITweener::AnimUISetup::Anim)
      .field("Delay", &UITweener::AnimUISetup::Delay)
      .field("Duration", &UITweener::AnimUISetup::Duration)
      .field("ValueFrom", &UITweener::AnimUISetup::ValueFrom)
      .field("ValueTo", &UITweener::AnimUISetup::ValueTo);
}

ENGINE_COMPONENT(UITweener) {
  t.field("AutoPlay", &UITweener::AutoPlay)
      .field("HideInFinish", &UITweener::HideInFinish)
      .field("Root", &UITweener::Root)
      .field("Anims", &UITweener::Anims)
      .field("originPos", &UITweener::originPos)
      .field("OnForwardFinish", &UITweener::OnForwardFinish)
      .field("OnReserveFinish", &UITweener::OnReserveFinish)
      .method("AnimIn", &UITweener::AnimIn)
      .method("AnimOut", &UITweener::AnimOut)
      .method("ForwardFinish", &UITweener::ForwardFinish)
      .method("ReserveFinish", &UITweener::ReserveFinish);
}

float UITweener::MaxDuration() const {
  float longest = 0.f;
  // Entries of 0.2 + 0.5 and 0.5 + 0.1 seconds give 0.7, not the sum. A NONE entry counts too, so
  // it can lengthen a play without showing anything.
  for (const AnimUISetup& entry : Anims) longest = std::max(longest, entry.Delay + entry.Duration);
  return longest;
}

void UITweener::OnEnable() {
  if (!AutoPlay) return;
  Reset();
  PlayAnim(true);
}

void UITweener::AnimIn() {
  // Start values go on at once, so an entry with a delay doesn't show its old state while it
  // waits.
  Reset();
  PlayAnim(true);
}

void UITweener::AnimOut() {
  Complete();
  PlayAnim(false);
}

// Completing runs the tweens' ends, so an element that hides when its tweens finish hides even
// when the finish call comes before their last frame.
void UITweener::StopTweens(bool complete) {
  engine::CanvasGroup* root = Root.get();
  if (!root) return;
  // Moves and scales are tweens on the transform and fades are tweens on the canvas group, so both
  // targets have to be stopped.
  engine::DOTween::Kill(root->transform(), complete);
  engine::DOTween::Kill(*root, complete);
}

void UITweener::Reset() {
  StopTweens(false);
  for (const AnimUISetup& entry : Anims) Apply(entry, entry.ValueFrom);
}

void UITweener::Complete() {
  StopTweens(true);
  for (const AnimUISetup& entry : Anims) Apply(entry, entry.ValueTo);
}

void UITweener::Apply(const AnimUISetup& entry, float value) {
  engine::CanvasGroup* root = Root.get();
  if (!root) return;
  if (IsMove(entry.Anim)) {
    // The position is worked out from originPos, not from where the element is, so repeated calls
    // don't add up: MOVE_LEFT by 200 from x = 50 gives x = -150.
    root->transform().SetLocalPosition(originPos + Direction(entry.Anim) * value);
  } else if (entry.Anim == ANIM::SCALE) {
    root->transform().SetLocalScale(engine::Vector3(value));
  } else if (entry.Anim == ANIM::FADE) {
    root->alpha = value;
  }
}

void UITweener::TweenTo(const AnimUISetup& entry, float end) {
  engine::CanvasGroup* root = Root.get();
  if (!root) return;
  engine::Tween tween;
  if (IsMove(entry.Anim)) {
    tween = engine::DOLocalMove(root->transform(), originPos + Direction(entry.Anim) * end, entry.Duration);
  } else if (entry.Anim == ANIM::SCALE) {
    tween = engine::DOScale(root->transform(), end, entry.Duration);
  } else {
    // Whatever is neither a move nor a scale is faded; PlayAnim has already left NONE out.
    tween = engine::DOFade(*root, end, entry.Duration);
  }
  if (HideInFinish) {
    engine::Ref<engine::GameObject> self(gameObject());
    // The object is looked up again when the tween ends, so one that is gone by then is skipped.
    tween.OnComplete([self] {
      if (engine::GameObject* object = self.get()) object->SetActive(false);
    });
  }
}

// The entry is taken by value because the coroutine outlives the loop that starts it. Backward
// play swaps the two values but keeps the same delay.
engine::Routine UITweener::PlayEntry(AnimUISetup entry, bool forward) {
  co_await engine::WaitForSeconds(entry.Delay);
  const float from = forward ? entry.ValueFrom : entry.ValueTo;
  const float to = forward ? entry.ValueTo : entry.ValueFrom;
  Apply(entry, from);
  TweenTo(entry, to);
}

void UITweener::PlayAnim(bool forward) {
  StopTweens(false);
  // Entries still waiting on their delay belong to the play this one replaces; left running,
  // an exit started during an entry's delay would be undone by the entry starting late.
  StopAllCoroutines();
  if (Anims.empty()) {
    // With no entries there is nothing to wait for, so the finish runs within this call.
    forward ? ForwardFinish() : ReserveFinish();
    return;
  }
  // An element already put away (hidden by its own finish) has nothing to play.
  if (!gameObject().activeInHierarchy()) return;
  for (const AnimUISetup& entry : Anims) {
    if (entry.Anim != ANIM::NONE) StartCoroutine(PlayEntry(entry, forward));
  }
  // A finish call still pending from an earlier play would cut this one short.
  CancelInvoke();
  Invoke(forward ? "ForwardFinish" : "ReserveFinish", MaxDuration());
}

void UITweener::ForwardFinish() {
  OnForwardFinish.Invoke();
  Complete();
}

void UITweener::ReserveFinish() {
  OnReserveFinish.Invoke();
  Reset();
}

}  // namespace game
