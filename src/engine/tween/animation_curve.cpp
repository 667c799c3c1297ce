/*
 * Builds curves from keys, either in code or from JSON, and evaluates them by cubic Hermite
 * interpolation between the two keys around a time. The constructor sorts the keys by time, which
 * Evaluate's binary search depends on. JSON reading checks each key, fills in smooth tangents if
 * none were given, and only then replaces the caller's curve.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Tangents of a smooth curve through the points: the slope between the neighbours, flat at
// the ends so the curve settles into its first and last values.
void SmoothTangents(std::vector<Keyframe>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    float slope = 0.f;
    if (i > 0 && i + 1 < keys.size()) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i + 1];
      // Times must already be strictly increasing, or this could divide by zero;
      // ReadAnimationCurve checks that first. For points (0, 0), (1, 2) and (4, 4) the middle
      // slope is (4 - 0) / (4 - 0) = 1.
      slope = (b.value - a.value) / (b.time - a.time);
    }
    keys[i].inTangent = keys[i].outTangent = slope;
  }
}

// Returns an error text, or empty on success. `hasTangents` is only ever set, never cleared, so it
// gathers the answer over all keys of a curve.
std::string ReadKey(const nlohmann::json& entry, Keyframe& key, bool& hasTangents) {
  if (entry.is_array()) {
    if (entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number()) {
      return "a point is [time, value]";
    }
    key.time = entry[0].get<float>();
    key.value = entry[1].get<float>();
    return {};
  }
  if (!entry.is_object()) return "a key is [time, value] or an object";
  for (const auto& [name, field] : entry.items()) {
    float* target = name == "time"         ? &key.time
                    : name == "value"      ? &key.value
                    : name == "inTangent"  ? &key.inTangent
                    : name == "outTangent" ? &key.outTangent
                                           : nullptr;
    if (!target) return "unknown key field \"" + name + "\"";
    if (!field.is_number()) return "\"" + name + "\" must be a number";
    *target = field.get<float>();
    if (name == "inTangent" || name == "outTangent") hasTangents = true;
  }
  if (!entry.contains("time") || !entry.contains("value")) return "a key needs time and value";
  return {};
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the order given, so the last of them supplies the
  // value at that exact time.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  // With both tangents equal to the slope, the Hermite blend reduces to a straight line. From (0,
  // 0) to (2, 4) the slope is 2, and time 1 gives 0.5 + 2 - 0.5 = 2.
  const float slope = time1 == time0 ? 0.f : (value1 - value0) / (time1 - time0);
  return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

// Flat tangents at both ends give a slow start and stop: from (0, 0) to (1, 1), time 0.25 yields
// 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return AnimationCurve({{time0, value0, 0.f, 0.f}, {time1, value1, 0.f, 0.f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  // Holding the end values outside the range also ensures that the search below finds a key on
  // either side.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite basis.
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so each is scaled by the span.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// On any error `curve` is left untouched. An empty list is accepted and gives a curve that
// evaluates to 0.
std::string ReadAnimationCurve(AnimationCurve& curve, const nlohmann::json& value) {
  if (!value.is_array()) return "a curve is a list of keys";
  std::vector<Keyframe> keys;
  bool hasTangents = false;
  for (size_t i = 0; i < value.size(); ++i) {
    Keyframe key;
    if (std::string problem = ReadKey(value[i], key, hasTangents); !problem.empty()) {
      return "key " + std::to_string(i) + ": " + problem;
    }
    if (!keys.empty() && key.time <= keys.back().time) {
      return "key " + std::to_string(i) + ": times must increase";
    }
    keys.push_back(key);
  }
  // One explicit tangent anywhere turns smoothing off for the whole curve, since smoothing would
  // overwrite it.
  if (!hasTangents) SmoothTangents(keys);
  curve = AnimationCurve(std::move(keys));
  return {};
}

}  // namespace engine
