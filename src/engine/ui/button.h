#pragma once
// A control that runs its handlers when clicked. Handlers are bound in data (a component and one
// of its bindable methods) or added in code with onClick.AddListener.
#include "engine/core/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  PersistentEvent onClick;

  void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
