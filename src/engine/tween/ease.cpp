/*
 * Maps linear progress to eased progress. EaseValue pins both ends and then picks a formula. Many
 * of these come from an "in" curve: the "out" form is 1 - in(1 - t), and InOut joins the two at
 * one half. One name table serves both the enum registration and EaseFromName, so a new ease needs
 * an enum entry, a table row and a case in the switch.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/core/type_registry.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // the usual 10% overshoot
// InOut halves its curve, overshoot included, so the constant is enlarged: this curve dips to
// about -0.2, which is 10% again after halving.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an "in" curve: the first half speeds up, the second mirrors it.
template <class In>
float InOut(float t, In in) {
  // With a square curve, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2.f * t) * 0.5f : 1.f - in(2.f - 2.f * t) * 0.5f;
}

float InPower(float t, int power) {
  float r = t;
  for (int i = 1; i < power; ++i) r *= t;
  return r;
}

float InElastic(float t) {
  // The formula gives about -0.0005 at 0, so the ends are returned directly; InOut also calls this
  // with exactly 1 at its midpoint.
  if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
  return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
}

// The size must match the rows: a short list would leave a null name, which both readers take as a
// string.
const std::array<std::pair<const char*, Ease>, 31> kNames = {{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

std::vector<std::pair<std::string, int>> EaseEnumValues() {
  std::vector<std::pair<std::string, int>> values;
  for (const auto& [name, ease] : kNames) values.emplace_back(name, static_cast<int>(ease));
  return values;
}

}  // namespace

ENGINE_ENUM(Ease, EaseEnumValues());

float EaseValue(Ease ease, float t) {
  // The ends are exact for every ease so a finished tween lands on its end value.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) * 0.5f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return 1.f - InPower(1.f - t, 2);
    case Ease::InOutQuad:
      return InOut(t, [](float x) { return InPower(x, 2); });
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return 1.f - InPower(1.f - t, 3);
    case Ease::InOutCubic:
      return InOut(t, [](float x) { return InPower(x, 3); });
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return 1.f - InPower(1.f - t, 4);
    case Ease::InOutQuart:
      return InOut(t, [](float x) { return InPower(x, 4); });
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return 1.f - InPower(1.f - t, 5);
    case Ease::InOutQuint:
      return InOut(t, [](float x) { return InPower(x, 5); });
    // At t = 0 this would give 2^-10, about 0.001; the exact 0 comes from the check above the
    // switch.
    case Ease::InExpo:
      return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
      return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return std::pow(2.f, 10.f * x - 10.f); });
    case Ease::InCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return InOut(t, [](float x) { return 1.f - std::sqrt(std::max(0.f, 1.f - x * x)); });
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return 1.f - InElastic(1.f - t);
    case Ease::InOutElastic:
      return InOut(t, InElastic);
    case Ease::InBack:
      return t * t * ((kBack + 1.f) * t - kBack);
    // InBack turned around: u runs from -1 to 0, and near the end the bracket is positive, which
    // lifts the result above 1.
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + u * u * ((kBack + 1.f) * u + kBack);
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1.f) * x - kBackInOut); });
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1.f - OutBounce(1.f - x); });
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [entry, ease] : kNames) {
    if (name == entry) return ease;
  }
  return std::nullopt;
}

}  // namespace engine
