/*
 * Switches the direct children of its object on when it is enabled and off when it is disabled.
 */
#include "game/levels/special_structure_init.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace game {
namespace {

void SetEveryChildActive(engine::Transform& parent, bool on) {
  // The children are copied into handles first, since switching one can run code that changes the
  // list or removes another.
  const std::vector<engine::Ref<engine::Transform>> children(parent.children().begin(),
                                                             parent.children().end());
  for (const engine::Ref<engine::Transform>& child : children) {
    if (child) child->gameObject().SetActive(on);
  }
}

}  // namespace

ENGINE_COMPONENT(SpecialStructureInit) {}

void SpecialStructureInit::OnEnable() { SetEveryChildActive(transform(), true); }
void SpecialStructureInit::OnDisable() { SetEveryChildActive(transform(), false); }

}  // namespace game
