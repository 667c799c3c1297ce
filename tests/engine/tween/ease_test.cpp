/*
 * Checks the easing functions by name lookup, at their ends and at points worked out by hand.
 * EaseFromName gives an empty optional for an unknown name, and EaseValue maps a time fraction to
 * a progress fraction that may leave 0..1 only in between the ends.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Ease;
using engine::EaseValue;

// Linear plus the In, Out and InOut forms of ten curves. The list is kept by hand, so a new ease
// is not covered by the end checks until its name is added.
const char* const kAllNames[] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};

TEST(Ease, EveryNamedEaseStartsAtZeroAndLandsExactlyOnOne) {
  for (const char* name : kAllNames) {
    SCOPED_TRACE(name);
    const auto ease = engine::EaseFromName(name);
    ASSERT_TRUE(ease.has_value());
    // Compared exactly, not nearly: a plain 2^(10(t - 1)) for InExpo would give 1/1024 at 0, and a
    // tween would start with a small jump.
    EXPECT_EQ(EaseValue(*ease, 0.f), 0.f);
    EXPECT_EQ(EaseValue(*ease, 1.f), 1.f);
    // Outside 0..1 the ends hold, so an overshooting frame cannot push past the end value.
    EXPECT_EQ(EaseValue(*ease, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(*ease, 1.5f), 1.f);
    // Continuous near the ends: no jump in the first or last hundredth.
    EXPECT_NEAR(EaseValue(*ease, 0.001f), 0.f, 0.05f);
    // The tolerance has to admit the circular eases, which are steep at one end: 1 - sqrt(1 - t²)
    // at 0.999 is still about 0.045 short of 1.
    EXPECT_NEAR(EaseValue(*ease, 0.999f), 1.f, 0.05f);
  }
}

TEST(Ease, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The InOut halves mirror each other: InOutQuad gives 2 · 0.25² = 0.125 at 0.25 and 1 - 0.125 =
  // 0.875 at 0.75. OutSine at a third is sin 30° = 0.5, InExpo at a half is 2^-5, and OutBounce
  // first touches 1 at 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.f / 3.f, 0.5f},    {Ease::InExpo, 0.5f, 1.f / 32.f},
      {Ease::OutBounce, 1.f / 2.75f, 1.f}, {Ease::InOutCubic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, BackAndElasticOvershootWhileTheOthersStayInRange) {
  float outBackMax = 0.f, inBackMin = 0.f, outElasticMax = 0.f;
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.f;
    outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
    inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
    outElasticMax = std::max(outElasticMax, EaseValue(Ease::OutElastic, t));
    // Only the range is checked, not a steady rise: OutBounce falls back between its landings yet
    // stays within 0..1.
    for (Ease monotone : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce}) {
      const float v = EaseValue(monotone, t);
      EXPECT_GE(v, 0.f);
      EXPECT_LE(v, 1.f);
    }
  }
  EXPECT_GT(outBackMax, 1.05f);
  EXPECT_LT(inBackMin, -0.05f);
  EXPECT_GT(outElasticMax, 1.f);
}

TEST(Ease, UnknownNameIsRefused) {
  EXPECT_FALSE(engine::EaseFromName("OutQuadd").has_value());
  EXPECT_FALSE(engine::EaseFromName("").has_value());
  // Names are matched with their case, so a lower-case spelling is unknown.
  EXPECT_FALSE(engine::EaseFromName("outquad").has_value());
}

}  // namespace
