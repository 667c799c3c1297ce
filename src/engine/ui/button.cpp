/*
 * Registers the button with its handlers, which a click runs only while IsInteractable() holds.
 */
#include "engine/ui/button.h"

#include "engine/core/type_registry.h"

namespace engine {

ENGINE_COMPONENT(Button) { t.base<Selectable>().field("onClick", &Button::onClick); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
