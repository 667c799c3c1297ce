#include "engine/tween/transform_tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

constexpr uint8_t kX = 1, kY = 2, kZ = 4, kAll = 7;

Tween Start(Transform& target, TweenProperty property, const Vector3& end, float duration,
            uint8_t axes = kAll) {
  return TweenSystem::Of(target.world()).TransformTo(target, property, end, duration, axes);
}

}  // namespace

Tween DOMove(Transform& target, const Vector3& end, float duration) {
  return Start(target, TweenProperty::Position, end, duration);
}
Tween DOMoveX(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::Position, Vector3(end, 0.f, 0.f), duration, kX);
}
Tween DOMoveY(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::Position, Vector3(0.f, end, 0.f), duration, kY);
}
Tween DOMoveZ(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::Position, Vector3(0.f, 0.f, end), duration, kZ);
}
Tween DOLocalMove(Transform& target, const Vector3& end, float duration) {
  return Start(target, TweenProperty::LocalPosition, end, duration);
}
Tween DOLocalMoveX(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalPosition, Vector3(end, 0.f, 0.f), duration, kX);
}
Tween DOLocalMoveY(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalPosition, Vector3(0.f, end, 0.f), duration, kY);
}
Tween DOLocalMoveZ(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalPosition, Vector3(0.f, 0.f, end), duration, kZ);
}

Tween DOScale(Transform& target, const Vector3& end, float duration) {
  return Start(target, TweenProperty::LocalScale, end, duration);
}
Tween DOScale(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalScale, Vector3(end), duration);
}
Tween DOScaleX(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalScale, Vector3(end, 0.f, 0.f), duration, kX);
}
Tween DOScaleY(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalScale, Vector3(0.f, end, 0.f), duration, kY);
}
Tween DOScaleZ(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalScale, Vector3(0.f, 0.f, end), duration, kZ);
}

Tween DORotate(Transform& target, const Vector3& endDegrees, float duration, RotateMode mode) {
  return Start(target,
               mode == RotateMode::Fast ? TweenProperty::Rotation : TweenProperty::RotationEuler,
               endDegrees, duration);
}
Tween DOLocalRotate(Transform& target, const Vector3& endDegrees, float duration, RotateMode mode) {
  return Start(
      target,
      mode == RotateMode::Fast ? TweenProperty::LocalRotation : TweenProperty::LocalRotationEuler,
      endDegrees, duration);
}

Tween DOPunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato,
                      float elasticity) {
  return TweenSystem::Of(target.world()).Punch(target, punch, duration, vibrato, elasticity);
}

}  // namespace engine
