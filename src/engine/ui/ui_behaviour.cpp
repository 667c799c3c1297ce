/*
 * Marks the layout out of date when a canvas component is enabled or disabled.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/ui/ui_system.h"

namespace engine {

void UiBehaviour::OnEnable() { world().service<UiSystem>().MarkDirty(); }

// Does nothing when the world has no UiSystem.
void UiBehaviour::OnDisable() {
  if (UiSystem* ui = world().findService<UiSystem>()) ui->MarkDirty();
}

}  // namespace engine
