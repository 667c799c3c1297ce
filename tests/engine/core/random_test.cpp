// Random: the same seed draws the same numbers; ranges keep their bounds; shapes are what they say.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::Pcg32;
using engine::Random;

TEST(Pcg32, MatchesTheReferenceSequence) {
  // The generator's published demo: seed 42, stream 54.
  Pcg32 rng(42u, 54u);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                               0x83d2f293, 0xbfa4784b, 0xcbed606e};
  // Exact values pin the whole algorithm: a change in seeding, stepping or output would alter what
  // every stored seed produces.
  for (uint32_t value : expected) EXPECT_EQ(rng.Next(), value);
}

TEST(Pcg32, NextBelowCoversItsRangeAndNothingElse) {
  Pcg32 rng(7);
  std::set<uint32_t> seen;
  // With 2000 draws each of the 7 values is due about 286 times, so a missing one points to a
  // fault in the range and not to chance. The fixed seed makes the result repeatable.
  for (int i = 0; i < 2000; ++i) {
    const uint32_t v = rng.NextBelow(7);
    ASSERT_LT(v, 7u);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  // A bound of 0 leaves nothing to draw and gives 0; a bound of 1 leaves 0 as the only choice.
  EXPECT_EQ(rng.NextBelow(0), 0u);
  EXPECT_EQ(rng.NextBelow(1), 0u);
}

TEST(Random, TheSameSeedGivesTheSameRun) {
  // Mixes integers, floats and shapes because they all advance one shared state: a kind that drew
  // from elsewhere would break the repetition.
  auto draw = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      // Integers below 1000 are exact as floats, so the comparison loses nothing.
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Range(-5.f, 5.f));
      values.push_back(Random::insideUnitSphere().x);
      values.push_back(Random::rotation().w);
    }
    return values;
  };
  EXPECT_EQ(draw(1), draw(1));
  EXPECT_NE(draw(1), draw(2));
  // A fresh run is seeded with the default.
  Random::ResetStatics();
  // The wide range makes it very unlikely that a wrong seed gives the same number by accident.
  const int first = Random::Range(0, 1 << 30);
  Random::InitState(Random::kDefaultSeed);
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST(Random, ShapesTakeTheirDrawsInAxisOrderOnEveryCompiler) {
  // x first, then y, then z: the same vector whichever way a compiler orders call arguments.
  for (uint32_t seed : {3u, 11u, 2024u}) {
    // The loop redraws all the coordinates until the point falls inside the unit ball, which
    // happens for about 52 % of tries. Seeding again replays the same numbers for the engine's
    // call, so exact equality demands the same order and the same number of rejected tries.
    Random::InitState(seed);
    float x = 0.f, y = 0.f, z = 0.f;
    do {
      x = Random::Range(-1.f, 1.f);
      y = Random::Range(-1.f, 1.f);
      z = Random::Range(-1.f, 1.f);
    } while (x * x + y * y + z * z > 1.f);
    Random::InitState(seed);
    EXPECT_EQ(Random::insideUnitSphere(), engine::Vector3(x, y, z)) << seed;
  }
  Random::InitState(5);
  float x = 0.f, y = 0.f;
  do {
    x = Random::Range(-1.f, 1.f);
    y = Random::Range(-1.f, 1.f);
  } while (x * x + y * y > 1.f);
  Random::InitState(5);
  EXPECT_EQ(Random::insideUnitCircle(), engine::Vector2(x, y));
}

struct IntRangeCase {
  int min;
  int max;
  int lowest;  // expected extremes over many draws
  int highest;
};

class IntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRange, ExcludesTheUpperBound) {
  const IntRangeCase c = GetParam();
  Random::InitState(3);
  // Each starts at the opposite extreme, so the first draw replaces both.
  int lowest = INT32_MAX, highest = INT32_MIN;
  // The widest case has six values, about 667 draws for each, so both ends are sure to turn up in
  // practice.
  for (int i = 0; i < 4000; ++i) {
    const int v = Random::Range(c.min, c.max);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_EQ(lowest, c.lowest) << c.min << ".." << c.max;
  EXPECT_EQ(highest, c.highest) << c.min << ".." << c.max;
}

// In a reversed range the first argument is still the included one: 10 down to 7 yields 10, 9 and
// 8.
INSTANTIATE_TEST_SUITE_P(Cases, IntRange,
                         ::testing::Values(IntRangeCase{0, 4, 0, 3},  // a victory dance 0-3
                                           IntRangeCase{-3, 3, -3, 2}, IntRangeCase{5, 6, 5, 5},
                                           IntRangeCase{5, 5, 5, 5},      // empty: the minimum
                                           IntRangeCase{10, 7, 8, 10}));  // reversed: (7, 10]

TEST(Random, TheWholeIntRangeDoesNotOverflow) {
  Random::InitState(9);
  for (int i = 0; i < 1000; ++i) {
    // The width is 2^32 - 1, which does not fit an int, so subtracting the bounds as signed
    // numbers would overflow.
    const int v = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
  }
}

TEST(Random, FloatRangesStayWithinBothBounds) {
  Random::InitState(4);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(-1.f, 1.f);
    ASSERT_GE(v, -1.f);
    ASSERT_LE(v, 1.f);
    const float u = Random::value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
    sum += u;
    const float r = Random::Range(20.f, 15.f);  // either order
    ASSERT_GE(r, 15.f);
    ASSERT_LE(r, 20.f);
  }
  // The mean of 20000 uniform draws strays by about 0.002, so 0.01 leaves roughly five times that.
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ShapesHaveTheirSize) {
  Random::InitState(5);
  engine::Vector3 meanOnSphere(0.f);
  for (int i = 0; i < 5000; ++i) {
    const engine::Vector3 inside = Random::insideUnitSphere();
    ASSERT_LE(glm::length(inside), 1.f + 1e-6f);
    const engine::Vector2 circle = Random::insideUnitCircle();
    ASSERT_LE(glm::length(circle), 1.f + 1e-6f);
    const engine::Vector3 on = Random::onUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.f, 1e-5f);
    // The sum of 5000 random unit vectors, divided by 5000, has a typical length near
    // 1/sqrt(5000), about 0.014, well under the limit below. Directions bunched towards one side
    // would exceed it.
    meanOnSphere += on;
    ASSERT_NEAR(glm::length(Random::rotation()), 1.f, 1e-5f);
  }
  // Uniform directions average out near the centre.
  EXPECT_LT(glm::length(meanOnSphere / 5000.f), 0.05f);
}

}  // namespace
