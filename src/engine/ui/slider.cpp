/*
 * Keeps a value between two limits, shows it by moving the anchors of a fill and a handle, and
 * sets it from the pointer. A press or drag becomes a fraction along the sliding area, then a
 * value through SetNormalizedValue and SetValue, which raises the event if the value changed. The
 * next layout turns the value back into anchors in BeforeChildrenLayout.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

// Slider's friend, so that the registration below can reach the private value_.
struct SliderFields {
  static constexpr auto value = &Slider::value_;
};

ENGINE_ENUM(SliderDirection,
            {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

ENGINE_COMPONENT(Slider) {
  t.base<Selectable>()
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("direction", &Slider::direction)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", SliderFields::value)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("SetValue", &Slider::SetValue);
}

float Slider::Constrain(float value) const {
  // std::clamp needs its low bound first, so limits given the other way round, such as 10 to 0,
  // are sorted. It would pass NaN through, hence the separate test.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  if (std::isnan(value)) value = low;
  value = std::clamp(value, low, high);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  // Both comparisons use the constrained value, so a write that clamps to the same result raises
  // no event: 5 on a 0..1 slider already at 1 is silent.
  const float before = this->value();
  value_ = Constrain(value);
  if (this->value() != before) onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below. Limits in reverse order still work: from 10 to 0, the
  // value 7.5 gives -2.5 / -10 = 0.25.
  if (minValue == maxValue) return 0.f;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.f, 1.f));
}

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                               : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::CollectInto(UiParts& parts) {
  Selectable::CollectInto(parts);
  // The base lists this as a selectable; the hook entry is what gets BeforeChildrenLayout called.
  if (enabled()) parts.hooks.push_back(this);
}

void Slider::BeforeChildrenLayout() {
  // Only anchors are written, and the children are placed from them straight after. At 0.25 the
  // fill spans 0 to 0.25 and the handle sits at 0.25; reversed, the fill spans 0.75 to 1 and the
  // handle sits at 0.75.
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = Vector2(0.f);
    fill->anchorMax = Vector2(1.f);
    if (reversed()) {
      fill->anchorMin[a] = 1.f - n;
    } else {
      fill->anchorMax[a] = n;
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = Vector2(0.f);
    handle->anchorMax = Vector2(1.f);
    handle->anchorMin[a] = handle->anchorMax[a] = reversed() ? 1.f - n : n;
  }
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::SetFromPointer(const Vector2& screenPoint) {
  if (!IsInteractable()) return;
  // The handle slides in its parent's rectangle; without a handle the fill's parent's, else ours.
  const RectTransform* area = GetComponent<RectTransform>();
  // The last match wins, so the handle's parent overrides the fill's. A part that is unset, or
  // whose parent has no RectTransform, leaves the earlier choice standing.
  for (RectTransform* part : {fillRect.get(), handleRect.get()}) {
    Transform* parent = part ? part->transform().parent() : nullptr;
    if (RectTransform* r = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr) {
      area = r;
    }
  }
  if (!area) return;
  const Rect& r = area->rect();
  const float length = r.size()[axis()];
  if (length <= 0.f) return;
  // In an area from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  // Past either end the fraction leaves 0..1 and SetNormalizedValue clamps it, so the slider stays
  // at its limit.
  const float along = (area->ScreenToLocal(screenPoint)[axis()] - r.min()[axis()]) / length;
  SetNormalizedValue(reversed() ? 1.f - along : along);
}

}  // namespace engine
