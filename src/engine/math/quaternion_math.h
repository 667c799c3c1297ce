#pragma once
// Quaternion helpers with the exact behaviour game code written for the usual engine expects.
// Angles are in degrees. Euler angles and look rotations are in euler.h.
#include "engine/math/types.h"

namespace engine::math {

// Equal when the dot product is above 0.999999. Like the engine this mirrors, q and -q (the same
// rotation) do not compare equal.
bool Approximately(const Quaternion& a, const Quaternion& b);

Quaternion Inverse(const Quaternion& rotation);
// The angle in degrees between two rotations, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
// The rotation that turns direction `from` onto direction `to` (the shortest way).
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Turns `from` towards `to` by at most maxDegreesDelta (a negative step turns away).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

}  // namespace engine::math
