/*
 * Puts a key slot back to its empty look on enabling; each child is checked separately, so a slot
 * with fewer children is accepted.
 */
#include "game/world/key_status.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(KeyStatus) {}

void KeyStatus::OnEnable() {
  engine::Transform& self = transform();
  if (self.childCount() > 0) self.GetChild(0)->gameObject().SetActive(false);
  if (self.childCount() > 1) self.GetChild(1)->gameObject().SetActive(true);
}

}  // namespace game
