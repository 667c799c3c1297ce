// Euler angles (z, then x, then y) and look rotations, left-handed with y up.
#include "engine/math/euler.h"

#include <gtest/gtest.h>

#include "engine/math/vector_math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::math::Approximately;
using engine::math::Euler;

TEST(Euler, AppliesZThenXThenY) {
  const Quaternion expected = engine::math::AngleAxis(30, {0, 1, 0}) *
                              engine::math::AngleAxis(20, {1, 0, 0}) *
                              engine::math::AngleAxis(10, {0, 0, 1});
  EXPECT_NEAR(std::abs(glm::dot(Euler(20, 30, 10), expected)), 1.f, 1e-6f);
  // x first leaves +x alone, then y turns it to -z; the other order would give +y.
  EXPECT_TRUE(Approximately(Euler(90, 90, 0) * Vector3(1, 0, 0), Vector3(0, 0, -1)));
  // Positive y turns forward to the right; positive x tips it down.
  EXPECT_TRUE(Approximately(Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0)));
  EXPECT_TRUE(Approximately(Euler(90, 0, 0) * Vector3(0, 0, 1), Vector3(0, -1, 0)));
}

TEST(Euler, ReadsBackAnglesInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, 0, 0}, {0, 0, 0}},
                        Case{{-10, 0, 0}, {350, 0, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
                        Case{{0, 360, 0}, {0, 0, 0}}, Case{{80, 45, 10}, {80, 45, 10}},
                        Case{{0, 0, 725}, {0, 0, 5}}}) {
    const Vector3 read = engine::math::ToEuler(Euler(c.in));
    EXPECT_NEAR(read.x, c.out.x, 1e-2f) << c.in.x << " " << c.in.y << " " << c.in.z;
    EXPECT_NEAR(read.y, c.out.y, 1e-2f) << c.in.x << " " << c.in.y << " " << c.in.z;
    EXPECT_NEAR(read.z, c.out.z, 1e-2f) << c.in.x << " " << c.in.y << " " << c.in.z;
  }
}

TEST(Euler, AtTheGimbalLockTheRotationSurvivesTheRoundTrip) {
  for (const Vector3& in : {Vector3(90, 30, 0), Vector3(-90, 10, 20), Vector3(90, 0, 45)}) {
    const Quaternion q = Euler(in);
    const Quaternion back = Euler(engine::math::ToEuler(q));
    EXPECT_TRUE(Approximately(back * Vector3(0, 0, 1), q * Vector3(0, 0, 1)));
    EXPECT_TRUE(Approximately(back * Vector3(0, 1, 0), q * Vector3(0, 1, 0)));
  }
}

TEST(LookRotation, PointsForwardWithUpAsCloseAsItCan) {
  for (const Vector3& direction : {Vector3(1, 0, 0), Vector3(0, 0, -3), Vector3(1, 1, 0),
                                   Vector3(0, 1, 0), Vector3(0, -1, 0)}) {
    const Quaternion q = engine::math::LookRotation(direction);
    EXPECT_TRUE(Approximately(q * Vector3(0, 0, 1), glm::normalize(direction)));
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    // Up stays in the plane of forward and world up, on its upper side.
    EXPECT_GE((q * Vector3(0, 1, 0)).y, -1e-5f);
  }
  EXPECT_TRUE(
      Approximately(engine::math::LookRotation(Vector3(0.f)) * Vector3(0, 0, 1), Vector3(0, 0, 1)));
}

}  // namespace
