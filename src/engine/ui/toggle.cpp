/*
 * Keeps an on/off state on top of Selectable; clicks pass through SetIsOn, and ApplyState turns
 * the state into the mark's tint.
 */
#include "engine/ui/toggle.h"

#include "engine/core/type_registry.h"

namespace engine {

struct ToggleFields {
  static constexpr auto isOn = &Toggle::isOn_;
};

ENGINE_COMPONENT(Toggle) {
  t.base<Selectable>()
      .field("isOn", ToggleFields::isOn)
      .field("graphic", &Toggle::graphic)
      .field("onValueChanged", &Toggle::onValueChanged)
      .method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
  // Setting the same value raises no event.
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ApplyState(bool groupsAllowInteraction) {
  Selectable::ApplyState(groupsAllowInteraction);
  // Alpha 0 makes UiSystem leave the mark out of the draw list while its object stays active.
  if (Graphic* mark = graphic.get()) mark->SetTint(isOn_ ? Color{} : Color{1.f, 1.f, 1.f, 0.f});
}

}  // namespace engine
