// Frame time: scaled and unscaled, smoothed, clamped, and counted.
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Time;
using engine::World;

struct StepCase {
  const char* what;
  float step;
  float timeScale;
  float deltaTime;
  float unscaledDeltaTime;
};

class FrameTime : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameTime, IsTheStepTimesTheScale) {
  const StepCase c = GetParam();
  World world;
  Time::SetTimeScale(c.timeScale);
  world.Step(c.step);
  EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime) << c.what;
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDeltaTime) << c.what;
  // After a single step in a new world the totals equal that one delta, whatever the case before
  // left behind.
  EXPECT_FLOAT_EQ(Time::time(), c.deltaTime) << c.what;
  EXPECT_FLOAT_EQ(Time::unscaledTime(), c.unscaledDeltaTime) << c.what;
  EXPECT_EQ(Time::frameCount(), 1);
}

// The limits hold for the unscaled time too: a 2 s step becomes 1/3 s in both clocks, and -1 s
// becomes 0. A negative scale stops just the scaled clock, which is why that row still expects
// 0.02 unscaled.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTime,
    ::testing::Values(StepCase{"normal", 0.02f, 1.f, 0.02f, 0.02f},
                      StepCase{"slow motion", 0.02f, 0.25f, 0.005f, 0.02f},
                      StepCase{"paused", 0.02f, 0.f, 0.f, 0.02f},
                      StepCase{"a negative scale is a pause", 0.02f, -3.f, 0.f, 0.02f},
                      StepCase{"a long hitch is clamped", 2.f, 1.f, 1.f / 3.f, 1.f / 3.f},
                      StepCase{"time never runs backwards", -1.f, 1.f, 0.f, 0.f}));

TEST(FrameTime, SmoothDeltaTimeFollowsChangesGradually) {
  World world;
  world.Step(0.02f);
  // With no earlier frame to blend with, the smoothed value is the step itself.
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.02f);
  world.Step(0.04f);
  EXPECT_GT(Time::smoothDeltaTime(), 0.02f);
  EXPECT_LT(Time::smoothDeltaTime(), 0.04f);
  for (int i = 0; i < 100; ++i) world.Step(0.04f);
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.04f, 1e-5f);
  // 1 + 1 + 100 steps were run. The real time expected below is the sum of those steps, 0.02 +
  // 4.04 = 4.06 s.
  EXPECT_EQ(Time::frameCount(), 102);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.02f + 101 * 0.04f, 1e-4f);
}

TEST(Application, RecordsQuitFrameRateAndResolution) {
  World world;
  EXPECT_FALSE(engine::Application::quitRequested());
  engine::Application::SetTargetFrameRate(30);
  // Records the request and returns, so the test runs on and reads the flag below.
  engine::Application::Quit();
  engine::Screen::SetResolution(640, 360, true);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(engine::Screen::height(), 360);
}

}  // namespace
