#pragma once
// What a canvas element does with a pointer. The event system sends each event to the nearest
// object, from the top-most element hit up through its parents, that has an enabled handler.
#include "engine/math/types.h"

namespace engine {

struct PointerEventData {
  int fingerId = 0;          // 0 is the mouse
  Vector2 position{0.f};     // screen pixels, origin bottom-left
  Vector2 delta{0.f};        // since the last event for this pointer
  Vector2 pressPosition{0.f};
};

class PointerHandler {
 public:
  virtual void OnPointerEnter() {}  // the mouse came over it (desktop hover)
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}   // the pressing pointer moved, anywhere
  virtual void OnPointerUp(const PointerEventData&) {}
  // Pressed and released over the same handler.
  virtual void OnPointerClick(const PointerEventData&) {}

 protected:
  ~PointerHandler() = default;
};

// For elements that position their children (a slider's fill, a joystick's knob): called in the
// layout walk after the element's own rectangle is placed, before its children's.
class UiLayoutHook {
 public:
  virtual void BeforeChildrenLayout() = 0;

 protected:
  ~UiLayoutHook() = default;
};

}  // namespace engine
