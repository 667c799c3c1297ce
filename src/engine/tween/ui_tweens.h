#pragma once
// Tweens of canvas elements: a group's opacity, an image's fill, a rectangle's size. Each
// targets the component it changes (so Kill/Complete by that component find it) and reads its
// start value when it starts.
#include "engine/math/types.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;

Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
Tween DOFillAmount(Image& image, float endFill, float duration);
Tween DOSizeDelta(RectTransform& rect, const Vector2& endSize, float duration);
// The width (sizeDelta.x) alone; the height is left to whatever else sets it.
Tween DOWidth(RectTransform& rect, float endWidth, float duration);

}  // namespace engine
