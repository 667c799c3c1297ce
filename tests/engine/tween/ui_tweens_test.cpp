/*
 * Checks the tweens that write UI component fields: group alpha, image fill and rect size. Each
 * tween targets the component it was given, not the object's transform, so killing or completing
 * it takes that same component. As with transform tweens, the start value is read once the delay
 * is over, and destroying the object ends the tween without its callback.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Ease;

class UiTweenTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(1.f / 60.f);
  }
  engine::World world;
  // Declared after world because its initializer calls it; members are initialized in order of
  // declaration.
  engine::GameObject& panel = world.CreateGameObject("Panel");
};

TEST_F(UiTweenTest, FadeFillAndSizeStartFromTheCurrentValueAndLandOnTheEnd) {
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& image = panel.AddComponent<engine::Image>();
  auto& rect = panel.AddComponent<engine::RectTransform>();
  group.alpha = 0.f;
  image.fillAmount = 0.8f;
  rect.sizeDelta = {100.f, 40.f};
  engine::DOFade(group, 1.f, 1.f).SetEase(Ease::Linear);
  engine::DOFillAmount(image, 0.2f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  engine::DOSizeDelta(rect, {300.f, 80.f}, 1.f).SetEase(Ease::Linear);
  Frames(15);
  // The fill starts at frame 30 and reads this 1. Frame 45 is then halfway from 1 to 0.2, which is
  // 0.6; starting from the old 0.8 would give 0.5.
  image.fillAmount = 1.f;  // set again before the delayed fill starts
  Frames(15);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(image.fillAmount, 1.f);
  EXPECT_NEAR(rect.sizeDelta.x, 200.f, 1e-2f);
  EXPECT_NEAR(rect.sizeDelta.y, 60.f, 1e-2f);
  Frames(15);
  EXPECT_NEAR(image.fillAmount, 0.6f, 1e-4f);
  Frames(15);
  EXPECT_FLOAT_EQ(group.alpha, 1.f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.2f);
  EXPECT_EQ(rect.sizeDelta, engine::Vector2(300.f, 80.f));
}

TEST_F(UiTweenTest, WidthLeavesTheHeightToOthersAndKillByComponentFindsIt) {
  auto& rect = panel.AddComponent<engine::RectTransform>();
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  rect.sizeDelta = {0.f, 30.f};
  engine::DOWidth(rect, 500.f, 0.3f);
  engine::DOFade(group, 0.f, 1.f);
  Frames(9);
  // Changed at frame 9 of 18, so a width tween that also wrote back the starting height would
  // return it to 30.
  rect.sizeDelta.y = 45.f;
  Frames(9);
  EXPECT_EQ(rect.sizeDelta, engine::Vector2(500.f, 45.f));

  Frames(3);
  const float alpha = group.alpha;
  EXPECT_EQ(engine::DOTween::Kill(panel.transform()), 0) << "the fade targets the group";
  EXPECT_EQ(engine::DOTween::Complete(group), 1);
  EXPECT_FLOAT_EQ(group.alpha, 0.f);
  EXPECT_LT(alpha, 1.f);
}

TEST_F(UiTweenTest, ADestroyedElementEndsItsTween) {
  auto& child = world.CreateGameObject("Fill", &panel.transform());
  auto& image = child.AddComponent<engine::Image>();
  bool completed = false;
  engine::DOFillAmount(image, 0.f, 1.f).OnComplete([&] { completed = true; });
  Frames(2);
  world.Destroy(child);
  // Longer than the whole tween, so a completion that was merely late would show up as well.
  Frames(70);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine::DOTween::TotalActiveTweens(), 0);
}

}  // namespace
