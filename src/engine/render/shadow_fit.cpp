#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

Matrix4x4 FitSunShadow(const Bounds& area, const Vector3& sunDirection) {
  Vector3 forward = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : Vector3(0, -1, 0);
  // Any up that is not along the sun will do; a sun straight overhead takes +z.
  const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const Vector3 right = glm::normalize(glm::cross(up, forward));
  const Vector3 lightUp = glm::cross(forward, right);
  Vector3 low(1e30f), high(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
    const Vector3 p = area.center + area.extents * sign;
    const Vector3 inLight(glm::dot(p, right), glm::dot(p, lightUp), glm::dot(p, forward));
    low = glm::min(low, inLight);
    high = glm::max(high, inLight);
  }
  const Vector3 middle = (low + high) * 0.5f;
  const Vector3 half = glm::max((high - low) * 0.5f, Vector3(1e-3f));
  // Rows: each light axis, centred on the box's projection and scaled to its half size.
  Matrix4x4 m(0.f);
  const Vector3 axes[3] = {right, lightUp, forward};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) m[column][row] = axes[row][column] / half[row];
    m[3][row] = -middle[row] / half[row];
  }
  m[3][3] = 1.f;
  return m;
}

}  // namespace engine
