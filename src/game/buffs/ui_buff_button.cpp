/*
 * Shows one of two offers according to the player's role, which is read when the container is
 * enabled; a role change after that shows only at the next enable.
 */
#include "game/buffs/ui_buff_button.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/levels/levels_manager.h"

namespace game {
namespace {

constexpr int kHiderOffer = 0;
constexpr int kSeekerOffer = 1;

}  // namespace

ENGINE_COMPONENT(UIBuffButton) {}

void UIBuffButton::OnEnable() { Show(LevelsManager::isPlayerHider, !LevelsManager::isPlayerHider); }

void UIBuffButton::OnDisable() { Show(false, false); }

void UIBuffButton::Show(bool hiderOffer, bool seekerOffer) {
  // Offers are found by child position, and a missing child is skipped.
  if (engine::Transform* offer = transform().GetChild(kHiderOffer)) offer->gameObject().SetActive(hiderOffer);
  if (engine::Transform* offer = transform().GetChild(kSeekerOffer)) offer->gameObject().SetActive(seekerOffer);
}

}  // namespace game
