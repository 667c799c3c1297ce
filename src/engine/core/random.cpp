#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/statics.h"

namespace engine {

ENGINE_STATICS(Random);

Pcg32& Random::generator() {
  static Pcg32 instance(kDefaultSeed);
  return instance;
}

void Random::InitState(uint32_t seed) {
  generator().Seed(seed);
}

void Random::ResetStatics() {
  InitState(kDefaultSeed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  const int64_t low = minInclusive;
  const int64_t high = maxExclusive;
  if (low == high) return minInclusive;
  if (low < high) {
    return static_cast<int>(low + generator().NextBelow(static_cast<uint32_t>(high - low)));
  }
  return static_cast<int>(low - generator().NextBelow(static_cast<uint32_t>(low - high)));
}

float Random::Range(float min, float max) {
  const double t = generator().NextUnitInclusive();
  const auto drawn = static_cast<float>(min + (static_cast<double>(max) - min) * t);
  // Rounding to float must not step outside the range.
  return std::clamp(drawn, std::min(min, max), std::max(min, max));
}

float Random::value() {
  return static_cast<float>(generator().NextUnitInclusive());
}

// Each draw is its own statement: the arguments of one call are evaluated in an order the
// compiler chooses (GCC and Clang differ), and a run must draw the same numbers on every build.
Vector3 Random::insideUnitSphere() {
  for (;;) {
    const float x = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    const float z = Range(-1.f, 1.f);
    const Vector3 p(x, y, z);
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const float x = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    const Vector2 p(x, y);
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float lengthSquared = glm::dot(p, p);
    if (lengthSquared > 1e-8f) return p / std::sqrt(lengthSquared);
  }
}

Quaternion Random::rotation() {
  // Shoemake's uniform rotation from three uniform numbers.
  const double u1 = generator().NextUnitInclusive();
  const double u2 = generator().NextUnitInclusive() * 2.0 * std::numbers::pi;
  const double u3 = generator().NextUnitInclusive() * 2.0 * std::numbers::pi;
  const double a = std::sqrt(1.0 - u1);
  const double b = std::sqrt(u1);
  const Quaternion q(static_cast<float>(b * std::cos(u3)), static_cast<float>(a * std::sin(u2)),
                     static_cast<float>(a * std::cos(u2)), static_cast<float>(b * std::sin(u3)));
  return glm::normalize(q);
}

}  // namespace engine
