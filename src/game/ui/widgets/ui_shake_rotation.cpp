/*
 * Alternates between a timed rest and one punch of the rotation. readyToShake is false while the
 * punch runs, so the rest is counted from its end: with the defaults a shake starts about every
 * 2.5 seconds.
 */
#include "game/ui/widgets/ui_shake_rotation.h"

#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/transform_tweens.h"

namespace game {

ENGINE_COMPONENT(UIShakeRotation) {
  t.field("delayDuration", &UIShakeRotation::delayDuration)
      .field("to", &UIShakeRotation::to)
      .field("duration", &UIShakeRotation::duration);
}

void UIShakeRotation::OnEnable() {
  readyToShake = true;
  timer = 0.f;
}

void UIShakeRotation::Update() {
  if (!readyToShake) return;
  timer += engine::Time::deltaTime();
  if (timer < delayDuration) return;
  timer = 0.f;
  readyToShake = false;
  engine::Ref<UIShakeRotation> self(this);
  engine::DOPunchRotation(transform(), to, duration, 10, 1.f).OnComplete([self] {
    // The component may be gone by the time the punch ends.
    if (UIShakeRotation* shaker = self.get()) shaker->readyToShake = true;
  });
}

}  // namespace game
