/*
 * Reads the role only when it is enabled, so a role change while the overlay is up shows after the
 * next enabling. Disabling switches off every direct child, whether or not it is one of the two
 * masks.
 */
#include "game/camera/ingame_mask_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/levels/levels_manager.h"

namespace game {

ENGINE_COMPONENT(IngameMaskController) {
  t.field("maskHider", &IngameMaskController::maskHider).field("maskSeeker", &IngameMaskController::maskSeeker);
}

void IngameMaskController::OnEnable() {
  const bool hider = LevelsManager::isPlayerHider;
  if (engine::GameObject* mask = maskHider.get()) mask->SetActive(hider);
  if (engine::GameObject* mask = maskSeeker.get()) mask->SetActive(!hider);
}

void IngameMaskController::OnDisable() {
  engine::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) self.GetChild(i)->gameObject().SetActive(false);
}

}  // namespace game
