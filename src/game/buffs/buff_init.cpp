/*
 * Switches the container's children back on whenever this component is enabled.
 */
#include "game/buffs/buff_init.h"

#include "engine/core/type_registry.h"
#include "game/buffs/pickup_parts.h"

namespace game {

ENGINE_COMPONENT(BuffInit) {}

void BuffInit::OnEnable() { pickup::SetChildrenActive(transform(), true); }

}  // namespace game
