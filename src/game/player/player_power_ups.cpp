// The player's timed effects: flags and modifiers on the class-wide blackboard, switched on and
// off by whoever grants them (pick-ups, puddles, offers, the revive), and the aura shown while
// any of them runs.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/render/particle_system.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/player/player.h"
#include "game/world/vfx_controller.h"

namespace game {
namespace {

constexpr const char* kBuffSound = "KLV_SFXBuff";
constexpr const char* kPuddleSound = "KLV_SFXPuddle";
// Effects lie flat round the player's feet: their templates emit along their own up axis.
constexpr float kEffectTilt = -90.f;

}  // namespace

void Player::ActiveSlow() {
  PlayStoppableSfx(kPuddleSound);
  isSlowed = true;
  speed -= kSlowDown;
}

void Player::DeactiveSlow() {
  StopPlayingSfx(kPuddleSound);
  isSlowed = false;
  speed += kSlowDown;
}

void Player::SpeedUp() {
  PlaySfx(kBuffSound);
  isSpeedUp = true;
  speed += kSpeedBoost;
}

void Player::EndSpeedUp() {
  isSpeedUp = false;
  speed -= kSpeedBoost;
}

void Player::JumpHigher() {
  PlaySfx(kBuffSound);
  canJumpHigher = true;
  jumpHeight += kJumpBoost;
}

void Player::EndJumpHigher() {
  canJumpHigher = false;
  jumpHeight -= kJumpBoost;
}

void Player::SeeThroughWall() {
  PlaySfx(kBuffSound);
  canSeeThroughWall = true;
}

void Player::EndSeeThroughWall() { canSeeThroughWall = false; }

void Player::PowerUp() {
  PlaySfx(kBuffSound);
  if (LevelsManager::isPlayerHider) {
    isPoweredUp = true;
  } else {
    SpeedUp();
  }
}

void Player::EndPowerUp() {
  if (LevelsManager::isPlayerHider) {
    isPoweredUp = false;
  } else {
    EndSpeedUp();
  }
}

void Player::BecomeInvisible() {
  PlaySfx(kBuffSound);
  isInvisible = true;
  engine::Transform* self = thisTransform.get();
  if (!self) return;
  if (LevelsManager::isPlayerHider) {
    LevelManager::CatchTarget(*self);
  } else {
    LevelManager::KillHead(*self);
  }
}

void Player::EndBecomeInvisible() {
  isInvisible = false;
  engine::Transform* self = thisTransform.get();
  if (!self) return;
  if (LevelsManager::isPlayerHider) {
    LevelManager::FreeTarget(*self);
  } else {
    LevelManager::ResurrectHead(*self);
  }
}

void Player::CheckBuffActivate() {
  if (isBuffed == didActivateAura) return;
  // A new aura starts playing as it is made; one made only to be stopped stops at once.
  const bool made = !buffEffect;
  if (made) {
    const engine::GameObject* aura = VFXController::buffEffectStatic.get();
    if (!aura) return;  // no template in this scene: no aura, and nothing to switch
    buffEffect = &engine::Instantiate(*aura, transform().position(), engine::math::Euler(kEffectTilt, 0.f, 0.f),
                                      &transform());
  }
  auto* particles = buffEffect->GetComponent<engine::ParticleSystem>();
  if (isBuffed) {
    if (!made && particles) particles->Play();
  } else if (particles) {
    particles->Stop();
  }
  didActivateAura = isBuffed;
}

}  // namespace game
