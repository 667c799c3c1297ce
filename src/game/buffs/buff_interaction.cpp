/*
 * Starts a speed or jump effect when the player touches the object, and counts running effects
 * down in Update. A touched pick-up is destroyed at once, so the flags and timers are static and
 * the pick-ups that remain carry on the count.
 */
#include "game/buffs/buff_interaction.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "game/buffs/pickup_parts.h"
#include "game/player/player.h"

namespace game {

ENGINE_COMPONENT(BuffInteraction) {
  t.field("rotateSpeed", &BuffInteraction::rotateSpeed)
      .field("durationSpeedUp", &BuffInteraction::durationSpeedUp)
      .field("durationInvisible", &BuffInteraction::durationInvisible)
      .field("durationJumpHigher", &BuffInteraction::durationJumpHigher)
      .field("durationSeeThroughWall", &BuffInteraction::durationSeeThroughWall)
      .field("durationPowerUp", &BuffInteraction::durationPowerUp);
}
ENGINE_STATICS(BuffInteraction);

// Static values outlive each pick-up, so they need a reset of their own; the timers stay at 0
// until a Start loads them.
void BuffInteraction::ResetStatics() {
  isPlayerSpeedUp = isPlayerInvisible = canPlayerJumpHigher = canPlayerSeeThroughWall = isPlayerPowerUp = false;
  timerSpeedUp = timerInvisible = timerJumpHigher = timerSeeThroughWall = timerPowerUp = 0.f;
}

void BuffInteraction::Start() {
  // These timers are shared, so a pick-up that starts during an effect sets its count back to
  // full.
  timerSpeedUp = durationSpeedUp;
  timerInvisible = durationInvisible;
  timerJumpHigher = durationJumpHigher;
  timerSeeThroughWall = durationSeeThroughWall;
  timerPowerUp = durationPowerUp;
}

void BuffInteraction::OnTriggerEnter(engine::Collider& other) {
  if (!pickup::IsPlayer(other)) return;
  const std::string& kind = gameObject().name;
  if (kind == "Acceleration") {
    Player::SpeedUp();
    isPlayerSpeedUp = true;
  } else if (kind == "JumpHigher") {
    Player::JumpHigher();
    canPlayerJumpHigher = true;
  }
  // Reached whatever the name, so kinds without an effect are used up as well.
  engine::Destroy(gameObject());
}

void BuffInteraction::Update() {
  pickup::Spin(transform(), rotateSpeed);
  const float frame = engine::Time::deltaTime();
  if (isPlayerSpeedUp) {
    // With two live pick-ups each taking off the frame time, 5 s run out in about 2.5 s.
    timerSpeedUp -= frame;
    if (timerSpeedUp <= 0.f) {
      Player::EndSpeedUp();
      isPlayerSpeedUp = false;
      // Refilled here because a touch sets only the flag, not the timer.
      timerSpeedUp = durationSpeedUp;
    }
  }
  if (canPlayerJumpHigher) {
    timerJumpHigher -= frame;
    if (timerJumpHigher <= 0.f) {
      Player::EndJumpHigher();
      canPlayerJumpHigher = false;
      timerJumpHigher = durationJumpHigher;
    }
  }
}

}  // namespace game
