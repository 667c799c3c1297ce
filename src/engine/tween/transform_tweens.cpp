/*
 * Turns calls on a transform into TransformTo or Punch calls on the TweenSystem of the world that
 * owns it. Start drives a whole vector, StartAxis a single component chosen by an axis mask.
 * Nothing moves inside these calls: they return a handle, on which delay, ease and loops can still
 * be set before the system first steps the tween.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// The values serve both as the index into a Vector3 and as the bit position in the axis mask, so
// they must stay 0, 1 and 2.
enum Axis { kX = 0, kY = 1, kZ = 2 };

Tween Start(Transform& target, TweenProperty property, const Vector3& end, float duration) {
  return TweenSystem::Of(target.world()).TransformTo(target, property, end, duration);
}

// Only `axis` moves; the others keep whatever they hold while it runs.
Tween StartAxis(Transform& target, TweenProperty property, Axis axis, float end, float duration) {
  // The other two components stay 0, but the mask keeps them from being written: kY with end 5
  // gives (0, 5, 0) and mask 1 << 1 = 2.
  Vector3 ends(0.f);
  ends[axis] = end;
  return TweenSystem::Of(target.world())
      .TransformTo(target, property, ends, duration, static_cast<uint8_t>(1u << axis));
}

}  // namespace

Tween DOMove(Transform& target, const Vector3& end, float duration) {
  return Start(target, TweenProperty::Position, end, duration);
}
Tween DOMoveX(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::Position, kX, end, duration);
}
Tween DOMoveY(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::Position, kY, end, duration);
}
Tween DOMoveZ(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::Position, kZ, end, duration);
}
Tween DOLocalMove(Transform& target, const Vector3& end, float duration) {
  return Start(target, TweenProperty::LocalPosition, end, duration);
}
Tween DOLocalMoveX(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::LocalPosition, kX, end, duration);
}
Tween DOLocalMoveY(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::LocalPosition, kY, end, duration);
}
Tween DOLocalMoveZ(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::LocalPosition, kZ, end, duration);
}

Tween DOScale(Transform& target, const Vector3& end, float duration) {
  return Start(target, TweenProperty::LocalScale, end, duration);
}
Tween DOScale(Transform& target, float end, float duration) {
  return Start(target, TweenProperty::LocalScale, Vector3(end), duration);
}
Tween DOScaleX(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::LocalScale, kX, end, duration);
}
Tween DOScaleY(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::LocalScale, kY, end, duration);
}
Tween DOScaleZ(Transform& target, float end, float duration) {
  return StartAxis(target, TweenProperty::LocalScale, kZ, end, duration);
}

// Fast turns the end angles into a rotation and goes the shortest way, so 0 to 270 degrees about
// one axis turns 90 degrees the other way, and 0 to 720 does not turn at all. FastBeyond360 blends
// the angles themselves, so 0 to 720 makes two full turns.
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
