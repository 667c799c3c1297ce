/*
 * Registers EventGlobalManager as a component without scene fields or methods.
 */
#include "game/core/event_global_manager.h"

#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(EventGlobalManager) {}

}  // namespace game
