#pragma once
// An on/off control: a click flips it; its check-mark graphic shows only while it is on.
#include "engine/core/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // the check mark
  PersistentEvent onValueChanged;  // after a change; read isOn() for the new state

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void OnPointerClick(const PointerEventData&) override;
  void ApplyState(bool groupsAllowInteraction) override;

 private:
  friend struct ToggleFields;
  bool isOn_ = true;
};

}  // namespace engine
