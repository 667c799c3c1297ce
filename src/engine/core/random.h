#pragma once
// The engine's shared random numbers, seeded once per run (the command line's --seed), so a run
// with the same seed, data and input draws the same numbers everywhere.
#include <cstdint>

#include "engine/core/pcg32.h"
#include "engine/math/types.h"

namespace engine {

class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 0;

  static void InitState(uint32_t seed);
  // Uniform in [minInclusive, maxExclusive); min when the two are equal. With the bounds the
  // other way round, uniform in (maxExclusive, minInclusive].
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included (either order).
  static float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  static float value();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  // A uniformly distributed rotation.
  static Quaternion rotation();

  // Back to the state of a fresh run (kDefaultSeed).
  static void ResetStatics();

 private:
  static Pcg32& generator();
};

}  // namespace engine
