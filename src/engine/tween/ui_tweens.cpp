#include "engine/tween/ui_tweens.h"

#include <memory>

#include "engine/tween/dotween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Tweens `field` of `target` from its value at the start to `end`: the tween runs a progress
// from 0 to 1 (eased) and the start is taken by the getter, which runs when the tween starts.
// A destroyed target ends the tween before either runs again.
template <class Target, class Value>
Tween Lerp(Target& target, Value Target::*field, Value end, float duration) {
  auto start = std::make_shared<Value>();
  Ref<Target> ref(&target);
  return DOTween::ToFloat(
             [ref, field, start] {
               if (Target* t = ref.get()) *start = t->*field;
               return 0.f;
             },
             [ref, field, start, end](float progress) {
               if (Target* t = ref.get()) t->*field = *start + (end - *start) * progress;
             },
             1.f, duration)
      .SetTarget(target);
}

}  // namespace

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
  return Lerp(group, &CanvasGroup::alpha, endAlpha, duration);
}

Tween DOFillAmount(Image& image, float endFill, float duration) {
  return Lerp(image, &Image::fillAmount, endFill, duration);
}

Tween DOSizeDelta(RectTransform& rect, const Vector2& endSize, float duration) {
  return Lerp(rect, &RectTransform::sizeDelta, endSize, duration);
}

Tween DOWidth(RectTransform& rect, float endWidth, float duration) {
  auto start = std::make_shared<float>();
  Ref<RectTransform> ref(&rect);
  return DOTween::ToFloat(
             [ref, start] {
               if (RectTransform* r = ref.get()) *start = r->sizeDelta.x;
               return 0.f;
             },
             [ref, start, endWidth](float progress) {
               if (RectTransform* r = ref.get())
                 r->sizeDelta.x = *start + (endWidth - *start) * progress;
             },
             1.f, duration)
      .SetTarget(rect);
}

}  // namespace engine
