// The window loop's pacing and render-scale rules (src/app), which need no window to check.
#include <gtest/gtest.h>

#include "app/window_loop_state.h"

namespace app {
namespace {

TEST(WindowLoop, FrameBudgetFollowsTheTargetRate) {
  const struct {
    int target;
    double seconds;
  } cases[] = {{60, 1.0 / 60}, {30, 1.0 / 30}, {-1, 1.0 / 60}, {0, 1.0 / 60}, {100000, 1.0 / 60}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FrameSeconds(c.target), c.seconds) << c.target;
}

TEST(WindowLoop, RenderScaleKeepsTheAskedShareAcrossResizes) {
  RenderScale scale;
  EXPECT_EQ(scale.Width(1280), 1280);
  scale.Adopt(640, 360, 1280, 720);  // the low-performance setting: half the resolution
  EXPECT_EQ(scale.Width(1920), 960);
  EXPECT_EQ(scale.Height(1080), 540);
  scale.Adopt(4000, 4000, 1280, 720);  // more than the window: drawn at the window's size
  EXPECT_EQ(scale.Width(1280), 1280);
  EXPECT_EQ(scale.Height(720), 720);
  scale.Adopt(0, -5, 0, 0);  // nonsense stays drawable
  EXPECT_GE(scale.Width(100), 1);
  EXPECT_GE(scale.Height(0), 1);
}

}  // namespace
}  // namespace app
