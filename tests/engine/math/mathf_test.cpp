// Scalar helpers, case by case.
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

namespace Mathf = engine::Mathf;

// Checks the scalar helpers against values worked out by hand, mostly in tables whose rows pair a
// label with a computed and an expected number. ExpectAll walks such a table and names the row
// that failed. The SmoothDamp tests run frame by frame instead, because that helper keeps its
// speed in a variable the caller must pass back in.
struct Case {
  const char* what;
  float actual;
  float expected;
};

// Compares to within 4 float steps, so tiny rounding differences pass. A failed row does not stop
// the ones after it.
void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

// The tolerance grows with the numbers: a gap of 0.5 is equal at a million, while 0.00001 is
// already too much at 1. Next to zero it is tiny but not nothing, so the smallest positive float
// passes and 1e-30 does not.
TEST(Mathf, Approximately) {
  struct Pair {
    float a, b;
    bool equal;
  };
  for (const Pair& p :
       {Pair{1.f, 1.f + 1e-7f, true}, Pair{1.f, 1.00001f, false}, Pair{0.f, 0.f, true},
        Pair{0.f, 1e-45f, true}, Pair{0.f, 1e-30f, false}, Pair{1e6f, 1e6f + 0.5f, true},
        Pair{1e6f, 1e6f + 2.f, false}, Pair{-3.f, 3.f, false}}) {
    EXPECT_EQ(Mathf::Approximately(p.a, p.b), p.equal) << p.a << " vs " << p.b;
  }
}

// InverseLerp is (value - a) / (b - a), which works for a falling range too: (12 - 20) / (10 - 20)
// = 0.8. An empty range would divide 0 by 0 and has to give 0, not NaN.
TEST(Mathf, ClampSignAndInterpolation) {
  ExpectAll({{"clamp below", Mathf::Clamp(-1.f, 0.f, 2.f), 0.f},
             {"clamp above", Mathf::Clamp(3.f, 0.f, 2.f), 2.f},
             {"clamp inside", Mathf::Clamp(1.5f, 0.f, 2.f), 1.5f},
             {"clamp01", Mathf::Clamp01(1.2f), 1.f},
             {"sign of zero is positive", Mathf::Sign(0.f), 1.f},
             {"sign of negative zero too", Mathf::Sign(-0.f), 1.f},
             {"sign of negative", Mathf::Sign(-2.f), -1.f},
             {"lerp", Mathf::Lerp(0.f, 10.f, 0.25f), 2.5f},
             {"lerp clamps above", Mathf::Lerp(0.f, 10.f, 1.5f), 10.f},
             {"lerp clamps below", Mathf::Lerp(0.f, 10.f, -1.f), 0.f},
             {"lerp unclamped", Mathf::LerpUnclamped(0.f, 10.f, 1.5f), 15.f},
             {"inverse lerp", Mathf::InverseLerp(10.f, 20.f, 15.f), 0.5f},
             {"inverse lerp clamps", Mathf::InverseLerp(10.f, 20.f, 30.f), 1.f},
             {"inverse lerp reversed", Mathf::InverseLerp(20.f, 10.f, 12.f), 0.8f},
             {"inverse lerp of an empty range", Mathf::InverseLerp(5.f, 5.f, 5.f), 0.f}});
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
}

// When the gap is no larger than the step, the target itself is returned: from 9 towards 10 by 3
// gives 10, not 12. A negative step has no such stop.
TEST(Mathf, MoveTowardsNeverOvershoots) {
  ExpectAll({{"a step", Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f},
             {"the last step lands on the target", Mathf::MoveTowards(9.f, 10.f, 3.f), 10.f},
             {"downwards", Mathf::MoveTowards(10.f, 0.f, 3.f), 7.f},
             {"a negative step moves away", Mathf::MoveTowards(0.f, 10.f, -3.f), -3.f},
             {"already there", Mathf::MoveTowards(4.f, 4.f, 1.f), 4.f}});
}

// Repeat rounds down, not towards zero, so -0.5 with length 2 gives 1.5 where fmod would give
// -0.5. PingPong folds a period of twice the length: 4 with length 3 is 1 past the top and reads
// 2, and -1 wraps to 5 and reads 1.
TEST(Mathf, RepeatAndPingPong) {
  ExpectAll({{"repeat", Mathf::Repeat(5.5f, 2.f), 1.5f},
             {"repeat negative", Mathf::Repeat(-0.5f, 2.f), 1.5f},
             {"repeat at the length", Mathf::Repeat(4.f, 2.f), 0.f},
             {"ping-pong start", Mathf::PingPong(0.f, 3.f), 0.f},
             {"ping-pong rising", Mathf::PingPong(1.f, 3.f), 1.f},
             {"ping-pong top", Mathf::PingPong(3.f, 3.f), 3.f},
             {"ping-pong falling", Mathf::PingPong(4.f, 3.f), 2.f},
             {"ping-pong bottom", Mathf::PingPong(6.f, 3.f), 0.f},
             {"ping-pong next rise", Mathf::PingPong(7.f, 3.f), 1.f},
             {"ping-pong before zero", Mathf::PingPong(-1.f, 3.f), 1.f}});
}

// Differences fall above -180 and up to 180, so a half turn either way reads +180. The moving
// helpers add that difference to the start without wrapping: 350 plus half of 20 is 360, not 0. On
// arrival MoveTowardsAngle gives the target as passed in, 10 and not 370.
TEST(Mathf, AnglesTakeTheShortWayRound) {
  ExpectAll({{"delta across zero", Mathf::DeltaAngle(10.f, 350.f), -20.f},
             {"delta across zero upwards", Mathf::DeltaAngle(350.f, 10.f), 20.f},
             {"delta of a half turn", Mathf::DeltaAngle(0.f, 180.f), 180.f},
             {"delta of minus a half turn", Mathf::DeltaAngle(0.f, -180.f), 180.f},
             {"delta past a half turn", Mathf::DeltaAngle(0.f, 190.f), -170.f},
             {"delta of more than a turn", Mathf::DeltaAngle(0.f, 540.f), 180.f},
             {"move angle a step", Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f},
             {"move angle arrives at the target", Mathf::MoveTowardsAngle(350.f, 10.f, 30.f), 10.f},
             {"lerp angle across zero", Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f},
             {"lerp angle downwards", Mathf::LerpAngle(10.f, 350.f, 0.5f), 0.f},
             {"lerp angle clamps", Mathf::LerpAngle(0.f, 90.f, 2.f), 90.f}});
}

// The row 1e7 + 1 rules out adding 0.5 and rounding down: floats that large are 1 apart, so
// 10000001.5 would itself become 10000002.
TEST(Mathf, RoundingTakesHalvesToEven) {
  struct RoundCase {
    float value;
    int expected;
  };
  for (const RoundCase& c :
       {RoundCase{2.5f, 2}, RoundCase{3.5f, 4}, RoundCase{0.5f, 0}, RoundCase{1.5f, 2},
        RoundCase{-0.5f, 0}, RoundCase{-2.5f, -2}, RoundCase{-3.5f, -4}, RoundCase{2.4f, 2},
        RoundCase{2.6f, 3}, RoundCase{-2.6f, -3}, RoundCase{1e7f + 1.f, 10000001}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
  }
  // Converting a float that does not fit in an int is undefined in C++, so values out of range
  // must be pinned to the int limits first and NaN turned into 0.
  EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(-3e9f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
}

// 180 frames at 1/60 are 3 seconds, ten times the smoothing time of 0.3, which is ample to come
// within 0.01. Checking each frame catches a brief overshoot that the final value would hide.
TEST(Mathf, SmoothDampSettlesWithoutOvershooting) {
  float value = 0.f, velocity = 0.f, previous = 0.f;
  for (int i = 0; i < 180; ++i) {
    value = Mathf::SmoothDamp(value, 10.f, velocity, 0.3f, Mathf::Infinity, 1.f / 60.f);
    ASSERT_GE(value, previous);
    ASSERT_LE(value, 10.f);
    previous = value;
  }
  EXPECT_NEAR(value, 10.f, 0.01f);
}

// At 5 units a second a frame may add 5/60, about 0.083. Over 60 frames the allowed slack of
// 0.0001 adds up to 0.006, so the total stays under 5.01.
TEST(Mathf, SmoothDampRespectsItsSpeedLimit) {
  float value = 0.f, velocity = 0.f;
  for (int i = 0; i < 60; ++i) {
    const float before = value;
    value = Mathf::SmoothDamp(value, 100.f, velocity, 0.1f, 5.f, 1.f / 60.f);
    ASSERT_LE(value - before, 5.f / 60.f + 1e-4f);
  }
  EXPECT_LT(value, 5.01f);
}

TEST(Mathf, SmoothDampIsStillWhileTimeStandsStill) {
  // A paused game (time scale 0) steps with a zero frame time.
  float velocity = 2.f;
  // The value is already at its target, where working out a speed as distance over time would be 0
  // / 0. The speed must come through untouched so that motion resumes when time does.
  EXPECT_EQ(Mathf::SmoothDamp(3.f, 3.f, velocity, 0.3f, Mathf::Infinity, 0.f), 3.f);
  EXPECT_EQ(velocity, 2.f);
  EXPECT_EQ(Mathf::SmoothDamp(1.f, 3.f, velocity, 0.3f, Mathf::Infinity, 0.f), 1.f);
  EXPECT_FALSE(std::isnan(velocity));
}

}  // namespace
