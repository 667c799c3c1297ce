// Quaternion helpers, case by case.
#include "engine/math/quaternion_math.h"

#include <gtest/gtest.h>

#include "engine/math/euler.h"
#include "engine/math/vector_math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::math::Approximately;
using engine::math::Euler;

// Checks the quaternion helpers by the rotations they produce. A quaternion and its negation turn
// things the same way, so most comparisons go through SameRotation, which ignores the sign;
// Approximately does not, and has a test of its own. The real part comes first in the constructor,
// so (1, 0, 0, 0) is no rotation.
const Quaternion kIdentity(1, 0, 0, 0);

// Same rotation, whichever of q and -q each is.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so
  // rotations up to about half a degree apart pass.
  return std::abs(glm::dot(a, b)) > 0.99999f;
}

// The limit of 0.999999 lies between the two small turns: cos(0.05 degrees) is about 0.9999996 and
// cos(0.1 degrees) about 0.9999985. Negating q makes the dot product -1.
TEST(QuaternionMath, EqualityIsADotProductAboveSixNines) {
  const Quaternion q = Euler(10, 20, 30);
  EXPECT_TRUE(Approximately(q, q));
  EXPECT_TRUE(Approximately(q, q * Euler(0, 0.1f, 0)));   // dot = cos(0.05 degrees)
  EXPECT_FALSE(Approximately(q, q * Euler(0, 0.2f, 0)));  // dot = cos(0.1 degrees)
  EXPECT_FALSE(Approximately(q, -q));                     // the same rotation, yet not equal
}

TEST(QuaternionMath, AngleInverseAndFromTo) {
  EXPECT_NEAR(engine::math::Angle(kIdentity, Euler(0, 90, 0)), 90.f, 1e-3f);
  // A turn of 270 degrees is 90 the other way round, and the smaller angle is the one reported.
  EXPECT_NEAR(engine::math::Angle(kIdentity, Euler(0, 270, 0)), 90.f, 1e-3f);
  EXPECT_NEAR(engine::math::Angle(Euler(0, 90, 0), -Euler(0, 90, 0)), 0.f, 1e-3f);
  // Asks for exactly 0: a dot product rounded slightly below 1 would otherwise give a small angle,
  // and one above 1 would give NaN.
  EXPECT_EQ(engine::math::Angle(Euler(1, 2, 3), Euler(1, 2, 3)), 0.f);

  const Quaternion q = Euler(30, 60, 90);
  EXPECT_TRUE(SameRotation(q * engine::math::Inverse(q), kIdentity));

  struct Case {
    Vector3 from, to;
  };
  // Opposite vectors have a zero cross product and so no axis of their own; any perpendicular one
  // will do, so the check is where from lands and not which rotation came back. The row with
  // lengths 2 and 3 * sqrt(2) shows that length does not matter.
  for (const Case& c :
       {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, 1}, {0, 0, -1}}, Case{{1, 0, 0}, {-1, 0, 0}},
        Case{{0, 2, 0}, {3, 3, 0}}, Case{{1, 1, 1}, {1, 1, 1}}}) {
    const Quaternion r = engine::math::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Approximately(r * glm::normalize(c.from), glm::normalize(c.to)))
        << c.from.x << c.from.y << c.from.z << " -> " << c.to.x << c.to.y << c.to.z;
  }
  // A zero vector has no direction, and normalizing it as the loop does would give NaN, so it is
  // checked apart.
  EXPECT_TRUE(SameRotation(engine::math::FromToRotation({0, 0, 0}, {1, 0, 0}), kIdentity));
}

// Without flipping the sign of one end, halfway to -quarter would go the long way and come out at
// -135 degrees instead of 45. Nearly equal ends need care because slerp divides by the sine of an
// angle close to 0.
TEST(QuaternionMath, InterpolationTakesTheShorterArc) {
  struct Case {
    const char* what;
    Quaternion actual, expected;
  };
  const Quaternion quarter = Euler(0, 90, 0);
  for (const Case& c : {
           Case{"slerp halfway", engine::math::Slerp(kIdentity, quarter, 0.5f), Euler(0, 45, 0)},
           Case{"slerp clamps", engine::math::Slerp(kIdentity, quarter, 2.f), quarter},
           Case{"slerp unclamped", engine::math::SlerpUnclamped(kIdentity, quarter, 2.f),
                Euler(0, 180, 0)},
           Case{"slerp to the negated end", engine::math::Slerp(kIdentity, -quarter, 0.5f),
                Euler(0, 45, 0)},
           Case{"nearly equal ends", engine::math::Slerp(kIdentity, Euler(0, 1e-4f, 0), 0.5f),
                kIdentity},
           Case{"lerp halfway", engine::math::Lerp(kIdentity, quarter, 0.5f), Euler(0, 45, 0)},
           Case{"lerp to the negated end", engine::math::Lerp(kIdentity, -quarter, 0.5f),
                Euler(0, 45, 0)},
           Case{"rotate a step", engine::math::RotateTowards(kIdentity, quarter, 30.f),
                Euler(0, 30, 0)},
           Case{"rotate the whole way", engine::math::RotateTowards(kIdentity, quarter, 200.f),
                quarter},
           Case{"rotate away", engine::math::RotateTowards(kIdentity, quarter, -30.f),
                Euler(0, -30, 0)},
       }) {
    EXPECT_TRUE(SameRotation(c.actual, c.expected)) << c.what;
    // A plain average of the two ends would have length cos(22.5 degrees), about 0.92, so Lerp has
    // to normalize its result.
    EXPECT_NEAR(glm::length(c.actual), 1.f, 1e-5f) << c.what;
  }
}

}  // namespace
