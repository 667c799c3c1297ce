/*
 * Gives two pick-ups, speed and higher jumps, one shared life cycle: enabling refills the timer
 * and shows the item, a touch starts the effect, Update counts it down, and disabling ends it
 * early. The TimedEffectPickup functions hold the logic, while each component passes in its own
 * timer and duration plus a constant naming the player's flag and functions. Whether an effect is
 * running is read from that flag on Player, not from the pick-up.
 */
#include "game/buffs/buff_speed_up.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/buffs/pickup_parts.h"
#include "game/player/player.h"

namespace game {
namespace {

// The flag, start and end must belong to the same effect, because the shared code tests the flag
// to decide whether to call the other two.
const TimedPlayerEffect kSpeedUp{&Player::isSpeedUp, &Player::SpeedUp, &Player::EndSpeedUp,
                                 BuffManager::BuffType::SPEEDUP};
const TimedPlayerEffect kJumpHigher{&Player::canJumpHigher, &Player::JumpHigher, &Player::EndJumpHigher,
                                    BuffManager::BuffType::JUMPHIGHER};

}  // namespace

ENGINE_COMPONENT(BuffSpeedUp) {
  t.field("rotateSpeed", &BuffSpeedUp::rotateSpeed)
      .field("durationSpeedUp", &BuffSpeedUp::durationSpeedUp)
      .field("timerSpeedUp", &BuffSpeedUp::timerSpeedUp);
}
ENGINE_COMPONENT(BuffJumpHigher) {
  t.field("rotateSpeed", &BuffJumpHigher::rotateSpeed)
      .field("durationJumpHigher", &BuffJumpHigher::durationJumpHigher)
      .field("timerJumpHigher", &BuffJumpHigher::timerJumpHigher);
}

// The timer is a reference to the component's own field, so the refill lasts beyond this call.
void TimedEffectPickup::Enable(engine::Component& pickup, float& timer, float duration) {
  timer = duration;
  pickup::SetChildrenActive(pickup.transform(), true);
}

void TimedEffectPickup::Touch(engine::Component& pickup, const TimedPlayerEffect& effect, float duration) {
  // While the effect already runs, a touch changes nothing: the item stays visible and can be
  // taken later.
  if (*effect.active) return;
  pickup::PickUpHaptic();
  effect.start();
  // The object stays on: it counts the effect down.
  pickup::SetChildrenActive(pickup.transform(), false);
  // The display is handed the full duration and is separate from the pick-up's timer, which Enable
  // filled with the same value.
  BuffManager::InitBuff(effect.display, duration);
}

void TimedEffectPickup::Step(engine::Component& pickup, const TimedPlayerEffect& effect, float& timer,
                             float duration, float rotateSpeed) {
  // Scaling by the frame time makes the speed per second: 3.5 over a 0.02 s frame turns by 0.07.
  pickup::Spin(pickup.transform(), rotateSpeed * engine::Time::deltaTime());
  if (!*effect.active) return;
  timer -= engine::Time::deltaTime();
  if (timer > 0.f) return;
  // The effect ends before the object goes off, because switching off leads to OnDisable; there
  // Disable relies on the flag being cleared to avoid ending it a second time.
  effect.end();
  timer = duration;
  pickup.gameObject().SetActive(false);
}

// A disabled pick-up gets no more updates, so a running effect has to end here or its count would
// stop with the effect still on.
void TimedEffectPickup::Disable(const TimedPlayerEffect& effect, float& timer, float duration) {
  if (!*effect.active) return;
  effect.end();
  timer = duration;
}

void BuffSpeedUp::OnEnable() { TimedEffectPickup::Enable(*this, timerSpeedUp, durationSpeedUp); }
void BuffSpeedUp::OnTriggerEnter(engine::Collider& other) {
  if (pickup::IsPlayer(other)) TimedEffectPickup::Touch(*this, kSpeedUp, durationSpeedUp);
}
void BuffSpeedUp::Update() {
  TimedEffectPickup::Step(*this, kSpeedUp, timerSpeedUp, durationSpeedUp, rotateSpeed);
}
void BuffSpeedUp::OnDisable() { TimedEffectPickup::Disable(kSpeedUp, timerSpeedUp, durationSpeedUp); }

void BuffJumpHigher::OnEnable() { TimedEffectPickup::Enable(*this, timerJumpHigher, durationJumpHigher); }
void BuffJumpHigher::OnTriggerEnter(engine::Collider& other) {
  if (pickup::IsPlayer(other)) TimedEffectPickup::Touch(*this, kJumpHigher, durationJumpHigher);
}
void BuffJumpHigher::Update() {
  TimedEffectPickup::Step(*this, kJumpHigher, timerJumpHigher, durationJumpHigher, rotateSpeed);
}
void BuffJumpHigher::OnDisable() {
  TimedEffectPickup::Disable(kJumpHigher, timerJumpHigher, durationJumpHigher);
}

}  // namespace game
