/*
 * Compares, measures and interpolates rotations held as glm quaternions, where q and -q stand for
 * the same turn. The interpolating functions negate the end when its dot product with the start is
 * negative, so they take the shorter arc. RotateTowards turns a step in degrees into a fraction of
 * Angle and hands it to SlerpUnclamped, which also does the work for Slerp.
 */
#include "engine/math/quaternion_math.h"

#include <algorithm>
#include <cmath>

#include "engine/math/euler.h"
#include "engine/math/mathf.h"

namespace engine::math {
namespace {

constexpr float kEqualityDot = 0.999999f;

}  // namespace

bool Approximately(const Quaternion& a, const Quaternion& b) {
  return glm::dot(a, b) > kEqualityDot;
}

Quaternion Inverse(const Quaternion& rotation) {
  return glm::inverse(rotation);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float dot = std::min(std::abs(glm::dot(a, b)), 1.f);
  // The threshold hides turns below about 0.16 degrees, and RotateTowards relies on the exact 0 to
  // avoid dividing by it.
  return dot > kEqualityDot ? 0.f : std::acos(dot) * 2.f * Mathf::Rad2Deg;
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength < 1e-6f || toLength < 1e-6f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = from / fromLength;
  const Vector3 t = to / toLength;
  const float cosine = glm::dot(f, t);
  if (cosine < -1.f + 1e-6f) {
    // Opposite directions: half a turn about any perpendicular axis.
    const Vector3 other = std::abs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return AngleAxis(180.f, glm::cross(f, other));
  }
  const Vector3 axis = glm::cross(f, t);
  // Normalising (1 + cosine, cross) gives the half-angle form without trigonometry: for 90
  // degrees, w becomes 1 / sqrt(2), the cosine of 45.
  return glm::normalize(Quaternion(1.f + cosine, axis.x, axis.y, axis.z));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float cosine = glm::dot(a, b);
  if (cosine < 0.f) {  // the shorter arc
    end = -b;
    cosine = -cosine;
  }
  // Nearly equal rotations make sine close to 0, so blend linearly instead of dividing by it.
  if (cosine > 1.f - 1e-6f) return glm::normalize(a + (end - a) * t);
  const float angle = std::acos(std::min(cosine, 1.f));
  const float sine = std::sin(angle);
  const float wa = std::sin((1.f - t) * angle) / sine;
  const float wb = std::sin(t * angle) / sine;
  return glm::normalize(a * wa + end * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  const Quaternion end = glm::dot(a, b) < 0.f ? -b : b;
  return glm::normalize(a * (1.f - t) + end * t);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  // Only the top is capped: with 90 degrees left, a step of -30 gives t = -1/3.
  return SlerpUnclamped(from, to, std::min(1.f, maxDegreesDelta / angle));
}

}  // namespace engine::math
