/*
 * Checks curve evaluation at, between and beyond the keys, along with the JSON reader that builds
 * curves. ReadAnimationCurve returns an empty string on success and otherwise a message naming the
 * problem, so the tests compare its result with text. Keys come either as [time, value] pairs or
 * as objects with optional tangents.
 */
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using engine::AnimationCurve;
using nlohmann::json;

TEST(AnimationCurve, PassesThroughItsKeysAndHoldsTheEnds) {
  AnimationCurve curve;
  ASSERT_EQ(engine::ReadAnimationCurve(curve, json::parse("[[0, 0], [0.5, 2], [1, 1]]")), "");
  EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 0.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-3.f), 0.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(7.f), 1.f);
  // Between keys it moves smoothly from one to the next.
  EXPECT_GT(curve.Evaluate(0.25f), 0.f);
  EXPECT_LT(curve.Evaluate(0.25f), 2.f);
}

TEST(AnimationCurve, LinearAndEaseInOutShapes) {
  // The arguments are start time, start value, end time and end value, so the slope is 4 / 2 = 2
  // and time 0.5 gives 1.
  const AnimationCurve linear = AnimationCurve::Linear(0.f, 0.f, 2.f, 4.f);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.f);
  EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3.f);
  const AnimationCurve eased = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
  EXPECT_LT(eased.Evaluate(0.1f), 0.1f);  // slow start
  EXPECT_GT(eased.Evaluate(0.9f), 0.9f);  // slow finish
}

TEST(AnimationCurve, KeysGivenOutOfOrderAreSortedAndEmptyIsZero) {
  const AnimationCurve curve({{1.f, 10.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 0.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 10.f);
  // A curve without keys has no end value to hold, so it gives 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.4f), 0.f);
}

TEST(AnimationCurve, ExplicitTangentsAreUsed) {
  AnimationCurve curve;
  ASSERT_EQ(
      engine::ReadAnimationCurve(curve, json::parse(R"([{"time": 0, "value": 0, "outTangent": 1},
                                        {"time": 1, "value": 1, "inTangent": 1}])")),
      "");
  EXPECT_NEAR(curve.Evaluate(0.3f), 0.3f, 1e-6f);  // slope 1 at both ends: a straight line
}

TEST(AnimationCurve, BadDataIsReportedWithTheKey) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Times must strictly increase in JSON: the second case repeats time 0 and is refused, whereas
  // the constructor above sorts its keys. A misspelt field is an error too, so a typo cannot
  // silently drop a tangent.
  const Case cases[] = {
      {R"({"keys": []})", "a curve is a list of keys"},
      {"[[0, 0], [0, 1]]", "key 1: times must increase"},
      {"[[0, 0], [1]]", "key 1: a point is [time, value]"},
      {R"([[0, 0], {"time": 1, "valeu": 1}])", "key 1: unknown key field \"valeu\""},
      {R"([{"time": 0}])", "key 0: a key needs time and value"},
      {R"([{"time": "0", "value": 1}])", "key 0: \"time\" must be a number"},
      {"[true]", "key 0: a key is [time, value] or an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A flat curve at 5 serves as a marker: a reader that stored keys before finding the bad one
    // would change the value at 0.5.
    AnimationCurve curve = AnimationCurve::Linear(0.f, 5.f, 1.f, 5.f);
    EXPECT_EQ(engine::ReadAnimationCurve(curve, json::parse(c.text)), c.problem);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.f);  // a refused curve leaves the old one
  }
}

}  // namespace
