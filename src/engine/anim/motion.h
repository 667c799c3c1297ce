#pragma once
// Procedural motion: each state moves the parts of a model with a few waves instead of
// recorded key frames. A channel (position, rotation in degrees, or scale) of a part is
//   offset + amplitude * shape(cycles * t + phase) + ramp * t
// with t the state's normalized time (0..1 over one play), added to the part's rest pose.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace engine {

enum class WaveShape : uint8_t {
  Sine,    // -1..1, one swing either way per cycle
  Bounce,  // 0..1, one hop per cycle (|sin|)
};

struct Wave {
  Vector3 offset{0.f};
  Vector3 amplitude{0.f};
  Vector3 ramp{0.f};  // a full turn over the state is 360
  float cycles = 1.f;
  float phase = 0.f;  // in cycles
  WaveShape shape = WaveShape::Sine;

  Vector3 At(float t) const;
};

// How far a part is from its rest pose: position added, Euler degrees applied after the rest
// rotation, and scale as a fraction (0.1 is 10% larger).
struct PartOffset {
  Vector3 position{0.f};
  Vector3 rotation{0.f};
  Vector3 scale{0.f};
};

struct PartMotion {
  int part = 0;                           // index into the controller's part names
  bool moves[3] = {false, false, false};  // position, rotation, scale
  Wave channels[3];
};

struct Motion {
  std::vector<PartMotion> parts;
  // Adds weight × this motion at time t into `pose` (one entry per controller part).
  void Accumulate(float t, float weight, std::vector<PartOffset>& pose) const;
};

// A state's motion: one, or several chosen by a float parameter (a blend between the two
// nearest thresholds; whole numbers pick one exactly).
struct StateMotion {
  int parameter = -1;  // index into the controller's floats; -1: a single motion
  std::vector<float> thresholds;
  std::vector<Motion> motions;

  void Accumulate(float t, float weight, const std::vector<float>& floats,
                  std::vector<PartOffset>& pose) const;
};

}  // namespace engine
