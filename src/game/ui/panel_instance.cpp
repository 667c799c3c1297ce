/*
 * Registers the catalogue's template list as a field named Instances.
 */
#include "game/ui/panel_instance.h"

#include "engine/core/type_registry.h"
#include "game/ui/ui_panel.h"

namespace game {

ENGINE_COMPONENT(PanelInstance) { t.field("Instances", &PanelInstance::Instances); }

}  // namespace game
