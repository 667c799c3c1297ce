/*
 * Polls Player::isPoweredUp each frame and passes it to Show, which tolerates a missing sword.
 * Disabling hides the sword explicitly, because Update no longer runs to do it.
 */
#include "game/player/check_player_equip_sword.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/player/player.h"

namespace game {

ENGINE_COMPONENT(CheckPlayerEquipSword) { t.field("sword", &CheckPlayerEquipSword::sword); }

void CheckPlayerEquipSword::OnEnable() { Show(false); }

void CheckPlayerEquipSword::OnDisable() { Show(false); }

void CheckPlayerEquipSword::Update() { Show(Player::isPoweredUp); }

void CheckPlayerEquipSword::Show(bool on) {
  engine::GameObject* object = sword.get();
  if (object && object->activeSelf() != on) object->SetActive(on);
}

}  // namespace game
