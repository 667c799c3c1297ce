/*
 * Builds rotations from Euler angles, an axis or a view direction, and reads Euler angles back out
 * of a rotation matrix.
 */
#include "engine/math/euler.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine::math {
namespace {
// Adding 360 to a tiny negative angle can round to 360 itself, so values within 0.0001 of a full
// turn become 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  if (d >= 360.f - 1e-4f) d = 0.f;
  return d;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion Euler(const Vector3& degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
         AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 ToEuler(const Quaternion& rotation) {
  const glm::mat3 m = glm::toMat3(glm::normalize(rotation));
  auto r = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  const float sx = std::clamp(-r(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told apart. z is
  // then set to 0 and y takes the whole turn: Euler(90, 30, 10) reads back as (90, 20, 0).
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    y = std::atan2(-r(2, 0), r(0, 0));
    z = 0.f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float length = glm::length(forward);
  // A forward of almost no length has no direction, so the result is the identity.
  if (length < 1e-9f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = forward / length;
  Vector3 right = glm::cross(up, f);
  if (glm::dot(right, right) < 1e-12f) {
    // Looking straight along `up`: any right axis will do; pick one that is stable.
    right = glm::cross(std::abs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
  }
  right = glm::normalize(right);
  const Vector3 u = glm::cross(f, right);
  glm::mat3 basis(right, u, f);  // columns: x, y, z axes
  return glm::normalize(glm::quat_cast(basis));
}

}  // namespace engine::math
