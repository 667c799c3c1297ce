#pragma once
// Scalar helpers with the exact behaviour game code written for the usual engine expects.
// Angles are in degrees.
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// The smallest positive float (a denormal), as the engine defines it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Equal within a millionth of the larger magnitude (or eight Epsilons near zero).
bool Approximately(float a, float b);

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Moves by at most maxDelta, never past the target (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);

// The shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Interpolates along the shorter way round; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);

// Critically damped spring towards target. `currentVelocity` is the caller's state between
// calls. A deltaTime of zero (a paused game) leaves both untouched.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);

// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the FPU's rounding mode.
float Round(float value);
// The *ToInt forms saturate at the int range; NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

}  // namespace engine::Mathf
