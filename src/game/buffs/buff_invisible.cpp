#include "game/buffs/buff_invisible.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/buffs/pickup_parts.h"
#include "game/player/player.h"

namespace game {

ENGINE_COMPONENT(BuffInvisible) {
  t.field("rotateSpeed", &BuffInvisible::rotateSpeed)
      .field("isPlayerInvisible", &BuffInvisible::isPlayerInvisible)
      .field("durationInvisible", &BuffInvisible::durationInvisible)
      .field("timerInvisible", &BuffInvisible::timerInvisible);
}

void BuffInvisible::Start() { timerInvisible = durationInvisible; }

void BuffInvisible::OnTriggerEnter(engine::Collider& other) {
  if (!pickup::IsPlayer(other) || isPlayerInvisible) return;
  Player::BecomeInvisible();
  isPlayerInvisible = true;
  pickup::HideOwnRenderer(gameObject());
  pickup::SetChildrenActive(transform(), false);
}

void BuffInvisible::Update() {
  pickup::Spin(transform(), rotateSpeed * engine::Time::deltaTime());
  if (!isPlayerInvisible) return;
  timerInvisible -= engine::Time::deltaTime();
  if (timerInvisible > 0.f) return;
  End();
  gameObject().SetActive(false);
}

// Switched off with the level, it stops counting, so it cannot end a later invisibility.
void BuffInvisible::OnDisable() {
  if (isPlayerInvisible) End();
}

void BuffInvisible::End() {
  // The round state counts every invisibility down too and may have ended it already: ending it
  // again would list the player a second time among its role's characters.
  if (Player::isInvisible) Player::EndBecomeInvisible();
  isPlayerInvisible = false;
  timerInvisible = durationInvisible;
}

}  // namespace game
