/*
 * Destroys every child when switched off, walking a copy of the child list so that destruction
 * cannot disturb the loop.
 */
#include "game/npc/cage_container.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace game {

ENGINE_COMPONENT(CageContainer) {}

void CageContainer::OnDisable() {
  for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
    engine::Destroy(child->gameObject());
  }
}

}  // namespace game
