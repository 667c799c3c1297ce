#pragma once
// Vector helpers with the exact behaviour game code written for the usual engine expects.
// Angles are in degrees except where a parameter says radians.
#include "engine/math/types.h"

namespace engine::math {

// Equal when the squared distance is below 1e-10 (about 1e-5 units apart).
bool Approximately(const Vector2& a, const Vector2& b);
bool Approximately(const Vector3& a, const Vector3& b);

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Moves by at most maxDistanceDelta, never past the target.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// Turns `current` towards `target` by at most maxRadiansDelta and changes its length by at
// most maxMagnitudeDelta. A negative angle step turns away, until it points the opposite way.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
// Critically damped spring towards target (see Mathf::SmoothDamp); maxSpeed limits the length
// of the change.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime);

// The unsigned angle between two directions, in [0, 180]; 0 when either is (nearly) zero.
float Angle(const Vector3& from, const Vector3& to);
// The angle from `from` to `to`, signed by which way the turn goes about `axis`: forward to
// right about up is +90 (left-handed: clockwise seen from above).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);

}  // namespace engine::math
