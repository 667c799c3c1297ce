/*
 * Replays a scale tween each time the element is enabled, snapping to the starting scale first so
 * that a reused element begins afresh.
 */
#include "game/ui/widgets/scale_on_enable.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/tween/transform_tweens.h"

namespace game {

ENGINE_COMPONENT(ScaleOnEnable) {
  t.field("duration", &ScaleOnEnable::duration).field("zoomScale", &ScaleOnEnable::zoomScale);
}
ENGINE_COMPONENT(ScaleXOnEnable) {
  t.field("duration", &ScaleXOnEnable::duration).field("zoomScale", &ScaleXOnEnable::zoomScale);
}

void ScaleOnEnable::OnEnable() {
  transform().SetLocalScale(engine::Vector3(0.f));
  engine::DOScale(transform(), zoomScale, duration);
}

void ScaleXOnEnable::OnEnable() {
  transform().SetLocalScale(engine::Vector3(1.f));
  // Only x grows, from 1 to 2.24 with the defaults; y and z stay at 1.
  engine::DOScaleX(transform(), zoomScale, duration);
}

}  // namespace game
