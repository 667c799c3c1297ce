/*
 * Moves a character to the destination on trigger entry, guarded by a lock and timer that all
 * teleporters share. Sending sets the lock and refills the timer; Update runs the timer down and
 * releases the lock. An entry during the lock only shows the lock effect.
 */
#include "game/hazards/teleport.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/hazards/effects.h"
#include "game/hazards/touch.h"
#include "game/services/sfx_manager.h"
#include "game/world/vfx_controller.h"

namespace game {
namespace {

constexpr const char* kTeleportSound = "KLV_SFXTeleport";
// Long enough for the flashes to play out.
constexpr float kFlashSeconds = 2.f;

}  // namespace

ENGINE_COMPONENT(Teleport) { t.field("teleportDestination", &Teleport::teleportDestination); }
ENGINE_STATICS(Teleport);

void Teleport::ResetStatics() {
  timer = kLockSeconds;
  teleportLock = false;
}

void Teleport::Update() {
  if (!teleportLock) return;
  timer -= engine::Time::deltaTime();
  if (timer <= 0.f) teleportLock = false;
}

void Teleport::OnTriggerEnter(engine::Collider& other) { TeleportObject(other.gameObject()); }

void Teleport::TeleportObject(engine::GameObject& object) {
  if (!IsCharacter(object)) return;
  if (teleportLock) {
    SpawnEffect(VFXController::teleportLockEffectStatic.get(), transform().position(), kFlashSeconds);
    return;
  }
  const engine::GameObject* destination = teleportDestination.get();
  // Left before the sound and the lock, so a teleporter without a destination does not block the
  // others.
  if (!destination) return;
  SFXManager::Play(kTeleportSound);
  // Set before the move, so the entry on the partner pad already meets the lock.
  teleportLock = true;
  timer = kLockSeconds;
  const engine::Vector3 arrival = destination->transform().position();
  // Has to come before SetPosition, or both flashes would appear at the arrival point.
  SpawnEffect(VFXController::teleportEffectStatic.get(), object.transform().position(), kFlashSeconds);
  SpawnEffect(VFXController::teleportEffectStatic.get(), arrival, kFlashSeconds);
  object.transform().SetPosition(arrival);
}

}  // namespace game
