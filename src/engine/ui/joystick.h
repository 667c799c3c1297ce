#pragma once
// The on-screen movement stick. Dragging inside it steers; with no finger on it the W/A/S/D and
// arrow keys and a gamepad's left stick do (the "Horizontal" and "Vertical" axes). Readings are in
// [-1, 1]; inside the dead zone they are zero, and past the rim they are cut to length 1.
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public UiBehaviour, public PointerHandler, public UiLayoutHook {
 public:
  float handleRange = 1.f;  // how far the knob travels, in background radii
  float deadZone = 0.f;     // readings shorter than this are zero
  AxisOptions axisOptions = AxisOptions::Both;
  Ref<RectTransform> background;  // the area dragged in; empty: this object's rectangle
  Ref<RectTransform> handle;      // the knob, anchored at the background's centre

  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  Vector2 Direction() const;

  void CollectInto(UiParts& parts) override {
    if (enabled()) parts.hooks.push_back(this);
  }
  void BeforeChildrenLayout() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  const RectTransform* area() const;

  Vector2 drag_{0.f};
  int finger_ = -1;  // the finger steering, or -1
};

}  // namespace engine
