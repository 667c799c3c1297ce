/*
 * Evaluates waves and adds the weighted result into a pose the caller owns. StateMotion picks one
 * motion, or the two around a parameter's value, and passes each its share of the weight; Motion
 * then adds its parts channel by channel. The pose is never cleared here, so successive calls
 * layer on what it already holds.
 */
#include "engine/anim/motion.h"

#include <cmath>
#include <numbers>

namespace engine {

Vector3 Wave::At(float t) const {
  const float x = cycles * t + phase;
  // Bounce drops the factor 2 because |sin| repeats every half turn: x from 0 to 1 is one hop,
  // peaking at 0.5.
  const float s = shape == WaveShape::Sine ? std::sin(2.f * std::numbers::pi_v<float> * x)
                                           : std::abs(std::sin(std::numbers::pi_v<float> * x));
  return offset + amplitude * s + ramp * t;
}

void Motion::Accumulate(float t, float weight, std::vector<PartOffset>& pose) const {
  for (const PartMotion& m : parts) {
    PartOffset& out = pose[static_cast<size_t>(m.part)];
    if (m.moves[0]) out.position += m.channels[0].At(t) * weight;
    if (m.moves[1]) out.rotation += m.channels[1].At(t) * weight;
    if (m.moves[2]) out.scale += m.channels[2].At(t) * weight;
  }
}

void StateMotion::Accumulate(float t, float weight, const std::vector<float>& floats,
                             std::vector<PartOffset>& pose) const {
  if (motions.empty()) return;
  if (parameter < 0 || motions.size() == 1) {
    motions.front().Accumulate(t, weight, pose);
    return;
  }
  const float value = floats[static_cast<size_t>(parameter)];
  if (value <= thresholds.front()) {
    motions.front().Accumulate(t, weight, pose);
    return;
  }
  for (size_t i = 1; i < thresholds.size(); ++i) {
    if (value <= thresholds[i]) {
      // With thresholds 1 and 2, a value of 1.25 gives f = 0.25: three quarters of the lower
      // motion, one quarter of the upper. The divisor is above zero, since the value has already
      // passed the lower threshold.
      const float f = (value - thresholds[i - 1]) / (thresholds[i] - thresholds[i - 1]);
      if (f < 1.f) motions[i - 1].Accumulate(t, weight * (1.f - f), pose);
      if (f > 0.f) motions[i].Accumulate(t, weight * f, pose);
      return;
    }
  }
  motions.back().Accumulate(t, weight, pose);
}

}  // namespace engine
