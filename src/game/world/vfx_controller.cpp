/*
 * Hands the effect templates set on a component over to class-wide references when that component
 * is enabled. The class-wide references are empty before that, and again after a statics reset
 * until the next enabling.
 */
#include "game/world/vfx_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(VFXController) {
  t.field("collectCoin1Effect", &VFXController::collectCoin1Effect)
      .field("collectCoin10Effect", &VFXController::collectCoin10Effect)
      .field("teleportEffect", &VFXController::teleportEffect)
      .field("teleportLockEffect", &VFXController::teleportLockEffect)
      .field("buffEffect", &VFXController::buffEffect)
      .field("puddleEffect", &VFXController::puddleEffect)
      .field("hitSeekerEffect", &VFXController::hitSeekerEffect);
}
ENGINE_STATICS(VFXController);

void VFXController::ResetStatics() {
  collectCoin1EffectStatic = nullptr;
  collectCoin10EffectStatic = nullptr;
  teleportEffectStatic = nullptr;
  teleportLockEffectStatic = nullptr;
  buffEffectStatic = nullptr;
  hitSeekerEffectStatic = nullptr;
}

// Copies every published template, empty ones included, so the holder enabled last decides them
// all. Disabling a holder leaves them in place.
void VFXController::OnEnable() {
  collectCoin1EffectStatic = collectCoin1Effect;
  collectCoin10EffectStatic = collectCoin10Effect;
  teleportEffectStatic = teleportEffect;
  teleportLockEffectStatic = teleportLockEffect;
  buffEffectStatic = buffEffect;
  hitSeekerEffectStatic = hitSeekerEffect;
}

}  // namespace game
