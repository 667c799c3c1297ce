/*
 * Compares, moves, turns and projects vectors. Most of the work is done on squared lengths, with a
 * square root taken only where a real length is needed. Tiny inputs are caught before a division,
 * so a zero vector gives a defined result instead of NaN. RotateTowards splits a vector into
 * direction and length, changes each by its own limit and joins them again.
 */
#include "engine/math/vector_math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/mathf.h"

namespace engine::math {
namespace {

constexpr float kSquaredEqualityThreshold = 1e-10f;

float SquaredLength(const Vector3& v) {
  return glm::dot(v, v);
}

// Some unit vector perpendicular to `v` (a unit vector).
Vector3 AnyPerpendicular(const Vector3& v) {
  const Vector3 other = std::abs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

bool Approximately(const Vector2& a, const Vector2& b) {
  const Vector2 d = a - b;
  return glm::dot(d, d) < kSquaredEqualityThreshold;
}

bool Approximately(const Vector3& a, const Vector3& b) {
  return SquaredLength(a - b) < kSquaredEqualityThreshold;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float squared = SquaredLength(toTarget);
  // The zero test comes first because a negative delta skips the second one, and the division
  // below would then be 0 / 0.
  if (squared == 0.f ||
      (maxDistanceDelta >= 0.f && squared <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
  const float currentLength = glm::length(current);
  const float targetLength = glm::length(target);
  if (currentLength < 1e-6f || targetLength < 1e-6f) {
    // A vector this short has no usable direction, so only the distance between the two is closed.
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const Vector3 from = current / currentLength;
  const Vector3 to = target / targetLength;
  const float cosine = std::clamp(glm::dot(from, to), -1.f, 1.f);
  const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
  // Nearly parallel directions have a cross product too short to normalise into an axis.
  if (cosine > 1.f - 1e-6f) return to * length;
  const float angle = std::acos(cosine);
  const Vector3 axis =
      cosine < -1.f + 1e-6f ? AnyPerpendicular(from) : glm::normalize(glm::cross(from, to));
  // Turning away stops at the opposite direction.
  const float step = std::max(std::min(maxRadiansDelta, angle), angle - Mathf::PI);
  // With 1 radian between the two and maxRadiansDelta at -5, step is 1 - PI, about -2.14, which
  // leaves them exactly PI apart.
  return glm::angleAxis(step, axis) * from * length;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
  // Written as a negation so that NaN returns here too, with currentVelocity untouched.
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x): smoothTime 0.5 and deltaTime 0.02 give x = 0.08 and a decay of about
  // 0.923.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  // Limiting the distance to maxSpeed * smoothTime is what bounds the speed; the spring then pulls
  // towards clampedTarget.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // Never overshoot the target.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.f) {
    // A positive dot product means output lies beyond the target as seen from current. The
    // velocity is cleared so the next call does not carry on past it.
    output = originalTarget;
    currentVelocity = Vector3(0.f);
  }
  return output;
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(SquaredLength(from) * SquaredLength(to));
  if (denominator < 1e-15f) return 0.f;
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // Sign gives 1 for zero, so exactly opposite vectors come out as +180.
  return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 ClampMagnitude(const Vector3& vector, float maxLength) {
  const float squared = SquaredLength(vector);
  // A zero vector never gets here, as its squared length cannot exceed a square.
  if (squared > maxLength * maxLength) return vector / std::sqrt(squared) * maxLength;
  return vector;
}

Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
  const float squared = SquaredLength(planeNormal);
  if (squared < 1e-15f) return vector;
  // Dividing by the squared length lets the normal have any scale: (1, 3, 0) on the plane of (0,
  // 2, 0) loses 1.5 * (0, 2, 0) and becomes (1, 0, 0).
  return vector - planeNormal * (glm::dot(vector, planeNormal) / squared);
}

}  // namespace engine::math
