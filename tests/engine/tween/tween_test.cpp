/*
 * Drives tweens frame by frame through World::Step and checks the values they write, when they
 * complete and what ends them early. The DO functions and DOTween::To start a tween and return a
 * handle for chaining settings; the tween lives on without that handle, so most tests drop it. A
 * tween reads its start value when it begins to move, writes on each later frame and then
 * completes once. Frame counts in the tests are therefore exact: at 60 frames a second, a
 * half-second tween ends on frame 30.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace {

using engine::DOTween;
using engine::Ease;
using engine::Vector3;

// 1/60 has no exact float form, so sixty added steps need not sum to exactly 1. The tests still
// expect a one-second tween to end on frame 60, neither before nor after.
constexpr float kFrame = 1.f / 60.f;

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // The world owns the object, so the reference is good until the object is destroyed or the test
  // ends. Repeated calls make separate objects, even under the same name.
  engine::Transform& Make(const char* name = "Panel") {
    return world.CreateGameObject(name).transform();
  }

  engine::World world;
};

TEST_F(TweenTest, LinearMoveIsHalfwayAtHalfTimeAndCompletesOnTheLastFrame) {
  auto& t = Make();
  int completions = 0;
  engine::DOLocalMove(t, Vector3(10, 20, 0), 1.f).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  Frames(30);
  EXPECT_NEAR(t.localPosition().x, 5.f, 1e-3f);
  EXPECT_NEAR(t.localPosition().y, 10.f, 1e-3f);
  Frames(29);
  EXPECT_EQ(completions, 0) << "a one-second tween must not end a frame early";
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.localPosition(), Vector3(10, 20, 0));
  // Extra frames show that a finished tween is gone: no second completion, and nothing left in the
  // active count.
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurvesReplaceIt) {
  auto& a = Make("a");
  auto& b = Make("b");
  engine::DOMoveX(a, 8.f, 1.f);
  engine::DOMoveX(b, 8.f, 1.f).SetEase(engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 1}}));
  Frames(30);
  EXPECT_NEAR(a.position().x, 6.f, 1e-3f);  // out-quad at one half: 0.75 of the way
  EXPECT_NEAR(b.position().x, 8.f, 1e-3f);  // the curve is at 1 by one half
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  auto& t = Make();
  // Delay and move take 30 frames each. The start is read at frame 30, so frame 45 is halfway from
  // 4 to 10, which is 7; a start read at creation would have given 5.
  engine::DOLocalMoveX(t, 10.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_EQ(t.localPosition().x, 0.f);
  t.SetLocalPosition(Vector3(4, 1, 2));  // moved by something else while the tween waits
  Frames(15);                            // the delay is over; the tween starts from x = 4
  EXPECT_NEAR(t.localPosition().x, 4.f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(t.localPosition().x, 7.f, 1e-3f);
  EXPECT_EQ(t.localPosition().y, 1.f);
  Frames(15);
  EXPECT_EQ(t.localPosition(), Vector3(10, 1, 2));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  auto& paused = Make("paused");
  auto& menu = Make("menu");
  world.time().timeScale = 0.f;
  engine::DOScale(paused, 2.f, 0.5f);
  // The delay must run on unscaled time as well: 0.25 s plus 0.5 s is exactly the 45 frames
  // stepped while the time scale is 0.
  engine::DOScale(menu, 2.f, 0.5f).SetUpdate(true).SetDelay(0.25f);
  Frames(45);
  EXPECT_EQ(paused.localScale(), Vector3(1));
  EXPECT_EQ(menu.localScale(), Vector3(2));
  world.time().timeScale = 1.f;
  Frames(30);
  EXPECT_EQ(paused.localScale(), Vector3(2));
}

TEST_F(TweenTest, KillAndCompleteByTargetTouchOnlyThatTarget) {
  auto& a = Make("a");
  auto& b = Make("b");
  std::vector<std::string> done;
  engine::DOLocalMoveX(a, 10.f, 1.f).OnComplete([&] { done.push_back("a move"); });
  engine::DOScale(a, 3.f, 1.f).OnComplete([&] { done.push_back("a scale"); });
  engine::DOLocalMoveX(b, 10.f, 1.f).OnComplete([&] { done.push_back("b move"); });
  Frames(6);
  // Remembered to show that completing the tweens of a does not move b, and later that the killed
  // tween leaves b where it was.
  const float bx = b.localPosition().x;

  // The result is the number of tweens completed, and their callbacks run in the order the tweens
  // were created.
  EXPECT_EQ(DOTween::Complete(a), 2);
  EXPECT_EQ(a.localPosition().x, 10.f);
  EXPECT_EQ(a.localScale(), Vector3(3));
  EXPECT_EQ(done, (std::vector<std::string>{"a move", "a scale"}));
  EXPECT_EQ(b.localPosition().x, bx);

  EXPECT_EQ(DOTween::Kill(b), 1);  // stops where it is, no callback
  Frames(60);
  EXPECT_EQ(b.localPosition().x, bx);
  EXPECT_EQ(done.size(), 2u);
  // The tweens of a have already completed, so there is nothing left to kill.
  EXPECT_EQ(DOTween::Kill(a), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndEvenBeforeTheDelayIsOver) {
  auto& t = Make();
  t.SetLocalPosition(Vector3(0, 5, 0));
  bool done = false;
  engine::Tween tween =
      engine::DOLocalMoveY(t, -5.f, 1.f).SetDelay(3.f).OnComplete([&] { done = true; });
  Frames(2);
  // The tween has not started, as only 2 of its 180 delay frames have passed. Completing it must
  // still write the end value and run the callback.
  tween.Kill(true);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.localPosition().y, -5.f);
  EXPECT_FALSE(tween.IsActive());
  // A finished handle is inert.
  tween.Kill(true);
  tween.SetDelay(1.f).OnComplete([] { FAIL() << "a dead tween cannot gain a callback"; });
  tween.Complete();
}

TEST_F(TweenTest, CompletingATargetLeavesTheTweenItsCallbackStarts) {
  // The wallet's grow-then-shrink: the shrink starts in the grow's completion.
  auto& counter = Make("counter");
  engine::DOScale(counter, 1.5f, 0.25f).OnComplete([&] { engine::DOScale(counter, 1.f, 0.25f); });
  // Only tweens that existed when the call began are completed. If the shrink were caught too, the
  // count would be 2 and the scale already back at 1.
  EXPECT_EQ(DOTween::Complete(counter), 1);
  EXPECT_EQ(counter.localScale(), Vector3(1.5f));
  EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
  Frames(15);
  EXPECT_EQ(counter.localScale(), Vector3(1.f));
}

TEST_F(TweenTest, IntegerValueTweenStepsThroughWholeNumbersAndRoundsHalvesToEven) {
  int shown = 0;
  std::vector<int> seen;
  DOTween::To([&] { return shown; },
              [&](int v) {
                shown = v;
                seen.push_back(v);
              },
              3, 1.f)
      .SetEase(Ease::Linear);
  Frames(10);  // 1/6 of the way: 0.5 -> 0
  EXPECT_EQ(shown, 0);
  Frames(20);  // one half: 1.5 -> 2
  EXPECT_EQ(shown, 2);
  Frames(30);
  EXPECT_EQ(shown, 3);
  // The setter runs on every frame, even when the rounded number has not changed. That makes 60
  // calls with many repeats, so the order check below allows equal neighbours.
  ASSERT_EQ(seen.size(), 60u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
}

TEST_F(TweenTest, FloatValueTweenStartsFromTheGetterAndEndsExactly) {
  float alpha = 0.25f;
  // The getter returns what the setter last wrote, so the start must be read once and kept. From
  // 0.25 to 1, halfway is 0.25 + 0.75 / 2 = 0.625; reading it anew each frame would compound the
  // steps.
  DOTween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.f, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(alpha, 0.625f, 1e-4f);
  Frames(15);
  EXPECT_EQ(alpha, 1.f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensWithoutCallbacks) {
  auto& object = world.CreateGameObject("Seeker");
  auto& child = world.CreateGameObject("Hand", &object.transform());
  bool called = false;
  engine::DOMove(object.transform(), Vector3(5, 0, 0), 1.f).OnComplete([&] { called = true; });
  engine::DOPunchRotation(child.transform(), Vector3(0, 0, 30), 1.f);
  int writes = 0;
  // Getter and setter alone tell the tween nothing about an object, so SetTarget is what ties its
  // life to the child.
  DOTween::To([] { return 0.f; }, [&](float) { ++writes; }, 1.f, 1.f).SetTarget(child.transform());
  Frames(5);
  const int writesBefore = writes;
  world.Destroy(object);
  Frames(1);  // the destroy lands at the end of this frame
  Frames(60);
  EXPECT_FALSE(called);
  // The destroy takes effect after the tweens of that frame have run, hence one more write.
  // Destroying the parent takes the child along and ends the child's tweens too.
  EXPECT_EQ(writes, writesBefore + 1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, PunchShakesAndReturnsExactlyToRest) {
  struct Case {
    float elasticity;
    bool swingsPastRest;
  };
  // Elasticity decides whether the punch swings through rest to the other side (1) or only falls
  // back to it (0).
  for (const Case& c : {Case{1.f, true}, Case{0.f, false}}) {
    SCOPED_TRACE(c.elasticity);
    auto& t = Make();
    const engine::Quaternion rest = engine::math::Euler(0, 30, 0);
    t.SetLocalRotation(rest);
    bool done = false;
    engine::DOPunchRotation(t, Vector3(0, 0, 20), 1.f, 10, c.elasticity)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    float most = 0.f, least = 0.f;
    // Stops one frame short of the end, so the extremes are measured while shaking and the return
    // to rest is checked on its own.
    for (int i = 0; i < 59; ++i) {
      Frames(1);
      // Taking rest out leaves a turn about z alone, whose quaternion z is the sine of half the
      // angle. A 20 degree offset gives sin 10° = 0.174, and twice the arcsine turns that back
      // into 20.
      const engine::Quaternion offset = glm::inverse(rest) * t.localRotation();
      const float z = glm::degrees(2.f * std::asin(offset.z));  // signed angle about z
      most = std::max(most, z);
      least = std::min(least, z);
    }
    EXPECT_GT(most, 10.f);
    EXPECT_LE(most, 20.01f);
    if (c.swingsPastRest) {
      EXPECT_LT(least, -5.f);
    } else {
      EXPECT_GE(least, -1e-3f);
    }
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localRotation(), rest);
  }
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldToTurnBeyondAFullCircle) {
  auto& fast = Make("fast");
  auto& spin = Make("spin");
  // 350 degrees is 10 degrees the other way, so a quarter of the time gives -2.5. The spin below
  // keeps its full 720 and is at 180 by then.
  engine::DOLocalRotate(fast, Vector3(0, 350, 0), 1.f).SetEase(Ease::Linear);
  engine::DOLocalRotate(spin, Vector3(0, 720, 0), 1.f, engine::RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(fast.localEulerAngles().y, 357.5f, 0.05f);  // -2.5 degrees: the short way
  EXPECT_NEAR(spin.localEulerAngles().y, 180.f, 0.05f);
  Frames(45);
  EXPECT_NEAR(fast.localEulerAngles().y, 350.f, 0.05f);
  EXPECT_NEAR(std::fmod(spin.localEulerAngles().y + 360.f, 360.f), 0.f, 0.05f);
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesToWhoeverElseMovesThem) {
  auto& t = Make();
  engine::DOMoveX(t, 4.f, 0.5f);
  engine::DOMoveY(t, -2.f, 1.f);
  engine::DOScaleX(t, 2.24f, 0.5f);
  Frames(10);
  // Written while both moves run: a tween that stored the whole start position and wrote it back
  // would undo this z.
  t.SetPosition(Vector3(t.position().x, t.position().y, 9.f));
  Frames(50);
  EXPECT_EQ(t.position(), Vector3(4.f, -2.f, 9.f));
  EXPECT_EQ(t.localScale(), Vector3(2.24f, 1.f, 1.f));
}

TEST_F(TweenTest, LoopsRestartOrComeBackAndCompleteOnceAtTheEnd) {
  auto& restart = Make("restart");
  auto& yoyo = Make("yoyo");
  auto& forever = Make("forever");
  int restartDone = 0, yoyoDone = 0;
  // Three loops of 30 frames end at frame 90 on the end value, while the two yoyo loops end at
  // frame 60 back on the start value.
  engine::DOLocalMoveX(restart, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
    ++restartDone;
  });
  engine::DOLocalMoveX(yoyo, 1.f, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([&] { ++yoyoDone; });
  engine::DOLocalMoveX(forever, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  Frames(45);  // restart: second loop, halfway; yoyo: on its way back, halfway
  EXPECT_NEAR(restart.localPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(yoyo.localPosition().x, 0.5f, 1e-3f);
  Frames(15);
  EXPECT_EQ(yoyoDone, 1);
  EXPECT_EQ(yoyo.localPosition().x, 0.f);
  Frames(30);
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(restart.localPosition().x, 1.f);
  Frames(600);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 1);  // the endless loop goes on
  // The endless loop never completes by itself, so it has to be killed; the result counts what was
  // still running.
  EXPECT_EQ(DOTween::KillAll(), 1);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensWhileTheFrameAdvances) {
  auto& a = Make("a");
  auto& b = Make("b");
  // Two seconds long, so it is still running when the callback kills it on frame 6.
  engine::Tween other = engine::DOLocalMoveX(b, 10.f, 2.f);
  int chained = 0;
  engine::DOLocalMoveX(a, 1.f, 0.1f).OnComplete([&] {
    other.Kill();
    for (int i = 0; i < 100; ++i) {  // enough to grow the storage mid-frame
      engine::DOTween::To([] { return 0.f; }, [&](float) { ++chained; }, 1.f, 0.1f);
    }
  });
  Frames(6);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(chained, 0) << "tweens started this frame move from the next";
  Frames(1);
  // Each of the hundred new tweens has written exactly once, so none was lost or advanced twice
  // while the storage grew.
  EXPECT_EQ(chained, 100);
}

}  // namespace
