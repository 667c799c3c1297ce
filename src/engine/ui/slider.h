#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle and set by dragging.
// The value never leaves the range: writes are clamped (and rounded with wholeNumbers).
#include "engine/core/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public UiLayoutHook {
 public:
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value; its parent is the area it slides in
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  PersistentEvent onValueChanged;  // after a change; read value() for the new value

  float value() const { return Constrain(value_); }
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  void CollectInto(UiParts& parts) override;
  void BeforeChildrenLayout() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  friend struct SliderFields;
  float Constrain(float value) const;
  void SetFromPointer(const Vector2& screenPoint);
  int axis() const;
  bool reversed() const;

  float value_ = 0.f;
};

}  // namespace engine
