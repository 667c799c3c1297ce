#pragma once
// A curve through keyframes (cubic Hermite segments), used as a custom ease and by components
// that shape a motion in data (a wheel's spin, for example).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept in time order.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

  // Before the first key the curve holds the first value, after the last the last value; an
  // empty curve is 0 everywhere.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

// Reads a curve from data, for a component field declared with `customField`:
//   [[0, 0], [0.8, 1.05], [1, 1]]                     points; smooth tangents are derived
//   [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]   explicit tangents
// Key times must increase. Returns the problem, or an empty string.
std::string ReadAnimationCurve(AnimationCurve& curve, const nlohmann::json& value);

}  // namespace engine
