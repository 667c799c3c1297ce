/*
 * Scalar helpers for games: clamping, interpolation, wrapping of ranges and angles, smoothing and
 * rounding to int. The angle functions build on Repeat, and the int conversions share one
 * saturating cast.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {
namespace {

// Casting a float outside the int range is undefined in C++, so such values stop at the nearest
// limit and NaN becomes 0.
int SaturatingInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

// The tolerance grows with the larger operand, about 0.001 at 1000, and the Epsilon term keeps it
// above zero near 0.
bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.f);
}

float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) {
  return Clamp(value, 0.f, 1.f);
}

float Sign(float value) {
  return value >= 0.f ? 1.f : -1.f;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.f;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Using floor wraps negative input upwards: -30 with length 360 gives 330. The clamp catches
// rounding at the ends.
float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

// With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  return length - std::abs(t - length);
}

// The short way round, above -180 and up to 180: from 350 to 10 is 20, not -340.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return a + delta * Clamp01(t);
}

// A damped spring whose decay factor approximates exp(-x). The caller must keep currentVelocity
// between calls, since each step reads and updates it.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance to maxSpeed * smoothTime is what bounds the speed.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

float Round(float value) {
  if (!std::isfinite(value)) return value;
  const float floor = std::floor(value);
  const float fraction = value - floor;
  if (fraction < 0.5f) return floor;
  if (fraction > 0.5f) return floor + 1.f;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  return std::fmod(floor, 2.f) == 0.f ? floor : floor + 1.f;
}

int RoundToInt(float value) {
  return SaturatingInt(Round(value));
}
int FloorToInt(float value) {
  return SaturatingInt(std::floor(value));
}
int CeilToInt(float value) {
  return SaturatingInt(std::ceil(value));
}

}  // namespace engine::Mathf
