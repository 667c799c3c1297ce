/*
 * Turns one finger's drag, or the input axes when no finger is held, into a steering vector and
 * moves the knob to show it. A press claims the stick, drags from that finger update the stored
 * offset, and its release clears both. The knob is positioned from Direction() during layout, so
 * it also follows keys and gamepad.
 */
#include "engine/ui/joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"

namespace engine {

ENGINE_ENUM(AxisOptions, {{"Both", 0}, {"Horizontal", 1}, {"Vertical", 2}});

ENGINE_COMPONENT(Joystick) {
  t.field("handleRange", &Joystick::handleRange)
      .field("deadZone", &Joystick::deadZone)
      .field("axisOptions", &Joystick::axisOptions)
      .field("background", &Joystick::background)
      .field("handle", &Joystick::handle);
}

Vector2 Joystick::Direction() const {
  Vector2 v = finger_ >= 0 ? drag_
                           : Vector2(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
  // The unused axis is cleared before the length is taken, so it affects neither the dead zone nor
  // the cap. With both axes, a drag of (3, 4) has length 5 and becomes (0.6, 0.8).
  if (axisOptions == AxisOptions::Horizontal) v.y = 0.f;
  if (axisOptions == AxisOptions::Vertical) v.x = 0.f;
  const float length = glm::length(v);
  if (length <= deadZone || length == 0.f) return Vector2(0.f);
  return length > 1.f ? v / length : v;
}

const RectTransform* Joystick::area() const {
  if (const RectTransform* b = background.get()) return b;
  return GetComponent<RectTransform>();
}

void Joystick::BeforeChildrenLayout() {
  RectTransform* knob = handle.get();
  const RectTransform* bg = area();
  if (!knob || !bg) return;
  // The background was placed just before this call; its rectangle is current.
  knob->anchoredPosition = Direction() * (bg->rect().size() * 0.5f) * handleRange;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (finger_ >= 0) return;  // one finger steers at a time
  finger_ = e.fingerId;
  // The press counts as a first drag, so the stick steers before the finger moves.
  OnDrag(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (e.fingerId != finger_) return;
  const RectTransform* bg = area();
  if (!bg) return;
  const Rect& r = bg->rect();
  const Vector2 radius = r.size() * 0.5f;
  if (radius.x <= 0.f || radius.y <= 0.f) return;
  // Each axis is divided by its own half-size: 50 units right of the centre of a 200-wide
  // background reads 0.5.
  drag_ = (bg->ScreenToLocal(e.position) - r.center()) / radius;
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.fingerId != finger_) return;
  finger_ = -1;
  drag_ = Vector2(0.f);
}

void Joystick::OnDisable() {
  UiBehaviour::OnDisable();
  // A finger id kept here would make OnPointerDown refuse later presses.
  finger_ = -1;
  drag_ = Vector2(0.f);
}

}  // namespace engine
