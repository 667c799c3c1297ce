#include "game/buffs/buff_power_up.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/buffs/pickup_parts.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/player/player.h"

namespace game {

ENGINE_COMPONENT(BuffPowerUp) {
  t.field("rotateSpeed", &BuffPowerUp::rotateSpeed)
      .field("isPlayerPowerUp", &BuffPowerUp::isPlayerPowerUp)
      .field("durationPowerUp", &BuffPowerUp::durationPowerUp)
      .field("timerPowerUp", &BuffPowerUp::timerPowerUp)
      .field("growthScale", &BuffPowerUp::growthScale)
      .field("player", &BuffPowerUp::player);
}
ENGINE_STATICS(BuffPowerUp);

void BuffPowerUp::ResetStatics() { hasPlayerCaughtHead = false; }

void BuffPowerUp::Start() {
  timerPowerUp = durationPowerUp;
  growthVector = engine::Vector3(growthScale);
  shrinkVector = engine::Vector3(1.f);
}

void BuffPowerUp::OnTriggerEnter(engine::Collider& other) {
  if (!pickup::IsPlayer(other) || isPlayerPowerUp) return;
  engine::GameObject& taker = other.gameObject();
  player = &taker;
  if (LevelsManager::isPlayerHider) {
    taker.transform().SetLocalScale(growthVector);
    LevelManager::CatchTarget(taker);
  }
  Player::PowerUp();
  isPlayerPowerUp = true;
  // A knock-out from before this pick-up was taken does not end it.
  hasPlayerCaughtHead = false;
  pickup::HideOwnRenderer(gameObject());
  pickup::DestroyChildren(transform());
}

void BuffPowerUp::Update() {
  pickup::Spin(transform(), rotateSpeed);
  if (!isPlayerPowerUp) return;
  timerPowerUp -= engine::Time::deltaTime();
  if (timerPowerUp <= 0.f || hasPlayerCaughtHead) End();
}

// A level switched off mid-effect would leave a seeker's speed-up on for good, and bring the
// count back with the level to end someone else's power-up later: it ends here instead.
void BuffPowerUp::OnDisable() {
  if (isPlayerPowerUp) End();
}

void BuffPowerUp::End() {
  engine::GameObject* taker = player.get();
  if (LevelsManager::isPlayerHider && taker) {
    taker->transform().SetLocalScale(shrinkVector);
    if (!LevelManager::DoBelongToFreeTarget(*taker)) LevelManager::FreeTarget(*taker);
  }
  Player::EndPowerUp();
  isPlayerPowerUp = false;
  hasPlayerCaughtHead = false;
  timerPowerUp = durationPowerUp;
  engine::Destroy(gameObject());
}

}  // namespace game
