#pragma once
// Tweens of a transform's position, scale and rotation. Each reads its start value when it
// starts (after its delay) and targets the transform, so Kill/Complete by the transform find it.
#include "engine/math/types.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// How a rotation tween turns: the shortest way to the end rotation, or through every degree
// between the start and end angles (a spin of several turns).
enum class RotateMode { Fast, FastBeyond360 };

Tween DOMove(Transform& target, const Vector3& end, float duration);
Tween DOMoveX(Transform& target, float end, float duration);
Tween DOMoveY(Transform& target, float end, float duration);
Tween DOMoveZ(Transform& target, float end, float duration);
Tween DOLocalMove(Transform& target, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& target, float end, float duration);
Tween DOLocalMoveY(Transform& target, float end, float duration);
Tween DOLocalMoveZ(Transform& target, float end, float duration);

Tween DOScale(Transform& target, const Vector3& end, float duration);
Tween DOScale(Transform& target, float end, float duration);
Tween DOScaleX(Transform& target, float end, float duration);
Tween DOScaleY(Transform& target, float end, float duration);
Tween DOScaleZ(Transform& target, float end, float duration);

// End rotations in Euler degrees.
Tween DORotate(Transform& target, const Vector3& endDegrees, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& target, const Vector3& endDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);

// Shakes the local rotation by `punch` degrees and back: `vibrato` swings a second, each
// swing back past rest scaled by `elasticity` (0..1). It always ends exactly at rest.
Tween DOPunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);

}  // namespace engine
