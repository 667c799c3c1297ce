// Vector helpers, case by case.
#include "engine/math/vector_math.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::math::Approximately;

constexpr float kPi = engine::Mathf::PI;

// Pairs with several components show that the squares are summed, not judged one by one: two
// offsets of 7e-6 give 9.8e-11 and count as equal, while two of 8e-6 give 1.28e-10 and do not. On
// a single axis, 9e-6 squares to 8.1e-11 and 1.1e-5 to 1.21e-10.
TEST(VectorMath, EqualityIsASquaredDistanceBelowATenBillionth) {
  struct Pair {
    Vector3 a, b;
    bool equal;
  };
  const Vector3 p(1, 2, 3);
  for (const Pair& c :
       {Pair{p, p, true}, Pair{p, p + Vector3(0, 0, 9e-6f), true},
        Pair{p, p + Vector3(0, 0, 1.1e-5f), false}, Pair{p, p + Vector3(7e-6f, 7e-6f, 0), true},
        Pair{p, p + Vector3(8e-6f, 8e-6f, 0), false}}) {
    EXPECT_EQ(Approximately(c.a, c.b), c.equal) << c.b.z - c.a.z;
  }
  // The two-component overload keeps the same limit: 5e-6 squares to 2.5e-11, 2e-5 to 4e-10.
  EXPECT_TRUE(Approximately(Vector2(1, 1), Vector2(1, 1.000005f)));
  EXPECT_FALSE(Approximately(Vector2(1, 1), Vector2(1, 1.00002f)));
}

TEST(VectorMath, MoveTowardsAndLerp) {
  struct Case {
    const char* what;
    Vector3 actual, expected;
  };
  const Vector3 o(0.f), x(10, 0, 0);
  // ClampMagnitude scales (0, 6, 8), of length 10, by a half. The plane normal (0, 2, 0) is not
  // unit length, so the projection has to divide by its squared length: the dot product 4 over 4
  // takes away one whole normal and leaves (1, 0, 3). A zero normal returns the vector as it came.
  for (const Case& c :
       {Case{"a step", engine::math::MoveTowards(o, x, 3.f), {3, 0, 0}},
        Case{"the last step lands on the target", engine::math::MoveTowards(o, x, 20.f), x},
        Case{"a negative step moves away", engine::math::MoveTowards(o, x, -3.f), {-3, 0, 0}},
        Case{"already there", engine::math::MoveTowards(x, x, 1.f), x},
        Case{"lerp", engine::math::Lerp(o, x, 0.3f), {3, 0, 0}},
        Case{"lerp clamps", engine::math::Lerp(o, x, 1.5f), x},
        Case{"lerp unclamped", engine::math::LerpUnclamped(o, x, 1.5f), {15, 0, 0}},
        Case{"clamp magnitude", engine::math::ClampMagnitude({0, 6, 8}, 5.f), {0, 3, 4}},
        Case{"clamp magnitude short", engine::math::ClampMagnitude({0, 3, 0}, 5.f), {0, 3, 0}},
        Case{"project on plane", engine::math::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}},
        Case{"project on no plane", engine::math::ProjectOnPlane({1, 2, 3}, o), {1, 2, 3}}}) {
    EXPECT_TRUE(Approximately(c.actual, c.expected)) << c.what;
  }
}

TEST(VectorMath, RotateTowardsTurnsAndStretchesByAtMostItsSteps) {
  struct Case {
    const char* what;
    Vector3 from, to;
    float radians, magnitude;
    Vector3 expected;
  };
  // Sine and cosine of 45 degrees, so (h, 0, h) is the unit vector halfway between +x and +z.
  const float h = std::sqrt(0.5f);
  // Direction and length move separately, each by its own step. In the second case the length goes
  // from 1 towards 5 by 1, giving 2, hence 2 * h in both components. Oversized steps clamp:
  // forwards at the target, backwards at the direction opposite to it.
  for (const Case& c : {
           Case{"an eighth turn", {1, 0, 0}, {0, 0, 1}, kPi / 4, 0.f, {h, 0, h}},
           Case{"and a longer vector", {1, 0, 0}, {0, 0, 5}, kPi / 4, 1.f, {2 * h, 0, 2 * h}},
           Case{"the whole way", {1, 0, 0}, {0, 0, 5}, 10.f, 100.f, {0, 0, 5}},
           Case{"turning away stops at the opposite", {1, 0, 0}, {0, 0, 1}, -10.f, 0.f, {0, 0, -1}},
           Case{"same direction: length only", {2, 0, 0}, {5, 0, 0}, 1.f, 1.f, {3, 0, 0}},
           Case{"from zero: moves like MoveTowards", {0, 0, 0}, {0, 3, 0}, 1.f, 1.f, {0, 1, 0}},
       }) {
    const Vector3 actual = engine::math::RotateTowards(c.from, c.to, c.radians, c.magnitude);
    EXPECT_TRUE(Approximately(actual, c.expected))
        << c.what << ": " << actual.x << " " << actual.y << " " << actual.z;
  }
  // Opposite directions turn about some perpendicular axis.
  const Vector3 turned = engine::math::RotateTowards({1, 0, 0}, {-1, 0, 0}, kPi / 2, 0.f);
  // The axis is left open, so only the length and the angle from the start can be checked, not the
  // vector itself.
  EXPECT_NEAR(glm::length(turned), 1.f, 1e-5f);
  EXPECT_NEAR(engine::math::Angle(turned, {1, 0, 0}), 90.f, 1e-3f);
}

TEST(VectorMath, AnglesAndSignedAngles) {
  struct Case {
    Vector3 from, to;
    float angle;
    float signedAboutUp;
  };
  const Vector3 forward(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
  // Turning from +z to +x about +y counts as positive. A zero vector has no direction and gives 0
  // instead of NaN.
  for (const Case& c : {Case{forward, right, 90.f, 90.f}, Case{forward, -right, 90.f, -90.f},
                        Case{forward, forward, 0.f, 0.f}, Case{forward, -forward, 180.f, 180.f},
                        Case{forward, forward + right, 45.f, 45.f},
                        Case{forward, up, 90.f, 90.f},  // no turn about up: the sign is +
                        Case{forward, Vector3(0.f), 0.f, 0.f}}) {
    EXPECT_NEAR(engine::math::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(engine::math::SignedAngle(c.from, c.to, up), c.signedAboutUp, 1e-3f);
  }
}

TEST(VectorMath, SmoothDampSettlesWithoutOvershooting) {
  Vector3 value(0.f), velocity(0.f);
  const Vector3 target(3, 0, 4);
  float travelled = 0.f;
  // 180 frames are 3 seconds, ten times the smoothing time of 0.3, which leaves the value ample
  // time to settle.
  for (int i = 0; i < 180; ++i) {
    const Vector3 next = engine::math::SmoothDamp(value, target, velocity, 0.3f, 1e9f, 1.f / 60.f);
    travelled += glm::length(next - value);
    value = next;
    // The target is 5 from the origin, so a greater length would mean an overshoot.
    ASSERT_LE(glm::length(value), 5.f + 1e-4f);
  }
  EXPECT_TRUE(glm::length(value - target) < 0.01f);
  EXPECT_NEAR(travelled, 5.f, 0.01f);  // a straight path
  Vector3 still(1.f);
  // A zero time step must change neither the value nor the velocity, even though the velocity
  // passed in is not zero.
  EXPECT_TRUE(
      Approximately(engine::math::SmoothDamp(value, target, still, 0.3f, 1e9f, 0.f), value));
  EXPECT_TRUE(Approximately(still, Vector3(1.f)));
}

}  // namespace
