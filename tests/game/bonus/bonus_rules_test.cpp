// The bonus run's rules on small rigs: the countdown's ending and reward, the progress meter and
// the specter cycle.
#include <gtest/gtest.h>

#include <string>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/bonus/bonus_level_timer.h"
#include "game/bonus/distance_meter.h"
#include "game/core/stored_prefs.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class BonusTimerTest : public testing::GameTest {
 protected:
  // A countdown of `minutes` with its text and result screen, and the run's reward so far.
  void Build(int minutes, int coefficient, float percentCovered) {
    BonusLevelManager::goldCollected = BonusLevelManager::kBaseReward;
    BonusLevelManager::gotToTheExitRewardStatic = 500;
    BonusLevelManager::percentageCoefficientStatic = coefficient;
    DistanceMeter::initDistance = 100.f;
    DistanceMeter::meterProgress = percentCovered;
    victory_ = &world().CreateGameObject("VictoryBackroomUI");
    victory_->SetActive(false);
    text_ = &world().CreateGameObject("TimeText").AddComponent<engine::Text>();
    GameObject& holder = world().CreateGameObject("BonusLevelTimer");
    holder.SetActive(false);
    timer_ = &holder.AddComponent<BonusLevelTimer>();
    timer_->startMinutes = minutes;
    timer_->gameplayCurrentTimeText = text_;
    timer_->victoryUI = victory_;
    holder.SetActive(true);
  }

  GameObject* victory_ = nullptr;
  engine::Text* text_ = nullptr;
  BonusLevelTimer* timer_ = nullptr;
};

TEST_F(BonusTimerTest, TheRewardIsTheBasePlusTheExitBonusPlusTheShareOfTheWay) {
  struct Case {
    const char* what;
    int coefficient;
    float percent;
    bool reachExit;
    int gold;
  };
  const Case cases[] = {
      {"no coefficient, time up", 0, 73.f, false, 150},
      {"no coefficient, exit", 0, 73.f, true, 650},
      {"three per percent, time up", 3, 40.f, false, 150 + 120},
      {"three per percent, exit", 3, 97.f, true, 150 + 500 + 291},
      {"a half percent rounds to even", 2, 12.5f, false, 150 + 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Build(1, c.coefficient, c.percent);
    Step();
    if (c.reachExit) {
      BonusLevelManager::didPlayerGotToTheExit = true;
    } else {
      timer_->gameplayCurrentTime = 1.f / 120.f;  // runs out in the next frame
    }
    Step();
    EXPECT_EQ(BonusLevelManager::goldCollected, c.gold);
    EXPECT_EQ(text_->text, "BONUS " + std::to_string(c.gold) + " GOLDS");
    EXPECT_TRUE(victory_->activeSelf());
    EXPECT_FALSE(timer_->gameplayTimerActive);
  }
}

TEST_F(BonusTimerTest, OneMinuteIsAFortySixSecondRunShownInWholeSeconds) {
  Build(1, 0, 0.f);
  Step();  // the countdown starts before its first frame
  EXPECT_FLOAT_EQ(timer_->gameplayCurrentTime, 46.f - 1.f / 60.f);
  EXPECT_EQ(text_->text, "45");
  int frames = 1;
  while (!victory_->activeSelf() && frames < 50 * 60) {
    Step();
    ++frames;
    if (frames == 46 * 60 - 1) {
      EXPECT_TRUE(timer_->gameplayTimerActive) << "a frame of time is left";
      EXPECT_EQ(text_->text, "0");
    }
  }
  // 2760 frames of 1/60 s, give or take the last one to rounding in the sum.
  EXPECT_NEAR(frames, 46 * 60, 1);
  EXPECT_FALSE(timer_->gameplayTimerActive);
  EXPECT_EQ(BonusLevelManager::goldCollected, 150);
}

TEST_F(BonusTimerTest, TheExitReachedOnTheLastFrameWinsAndPaysTheWayOnce) {
  Build(1, 3, 50.f);
  Step();
  timer_->gameplayCurrentTime = 1.f / 120.f;  // runs out in the next frame
  BonusLevelManager::didPlayerGotToTheExit = true;
  Step();
  EXPECT_EQ(BonusLevelManager::goldCollected, 150 + 500 + 150);
  Step(30);
  EXPECT_EQ(BonusLevelManager::goldCollected, 150 + 500 + 150) << "the run ends once";
  EXPECT_EQ(text_->text, "BONUS 800 GOLDS");
}

class DistanceMeterTest : public testing::GameTest {
 protected:
  // The meter on its slider, the player at `playerAt` and the escape point at the origin,
  // placed as the escape point spawner names its copy.
  void Build(const Vector3& playerAt) {
    player_ = &world().CreateGameObject("Player");
    player_->transform().SetPosition(playerAt);
    exit_ = &world().CreateGameObject(DistanceMeter::kLaterName);
    GameObject& bar = world().CreateGameObject("Meter");
    bar.SetActive(false);
    slider_ = &bar.AddComponent<engine::Slider>();
    meter_ = &bar.AddComponent<DistanceMeter>();
    meter_->playerPosition = player_;
    bar.SetActive(true);
    Step(2);  // started, then found the escape point
  }
  void PlayerAt(float x, float z) {
    player_->transform().SetPosition(Vector3(x, 7.f, z));  // height does not count
    Step();
  }

  GameObject* player_ = nullptr;
  GameObject* exit_ = nullptr;
  engine::Slider* slider_ = nullptr;
  DistanceMeter* meter_ = nullptr;
};

TEST_F(DistanceMeterTest, TheBarStartsEmptyAndFillsInStepsOfTwoTowardsTheExit) {
  Build(Vector3(0.f, 0.f, 50.f));
  EXPECT_FLOAT_EQ(DistanceMeter::initDistance, 50.f);
  EXPECT_FLOAT_EQ(slider_->minValue, 0.f);
  EXPECT_FLOAT_EQ(slider_->maxValue, 50.f);
  EXPECT_FLOAT_EQ(slider_->value(), 0.f);
  EXPECT_EQ(DistanceMeter::CalculateRoadPercentage(), 0);
  // The player's moves in order; on the straight line to the exit, progress is 50 - distance.
  struct Move {
    float distance;
    float bar;  // the value shown after the move
    int percent;
  };
  const Move moves[] = {
      {47.f, 0.f, 6},     // progress 3: odd, nothing written yet
      {48.f, 2.f, 4},
      {46.6f, 2.f, 7},    // 3.4 rounds to 3: the bar keeps its last even value
      {45.6f, 4.f, 9},    // 4.4 rounds to 4
      {47.5f, 2.f, 5},    // 2.5: half to even, 2
      {46.5f, 4.f, 7},    // 3.5: half to even, 4
      {26.f, 24.f, 48},
      {25.f, 24.f, 50},   // midway: 25 is odd
      {24.9f, 24.f, 50},  // 25.1 rounds to 25
      {24.f, 26.f, 52},
      {1.5f, 48.f, 97},   // at the exit's edge: 48.5 halves to 48
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.distance);
    PlayerAt(0.f, move.distance);
    EXPECT_NEAR(DistanceMeter::meterProgress, 50.f - move.distance, 1e-4f);
    EXPECT_FLOAT_EQ(slider_->value(), move.bar);
    EXPECT_EQ(DistanceMeter::CalculateRoadPercentage(), move.percent);
  }
}

TEST_F(DistanceMeterTest, WalkingAwayRaisesTheWayAndTheExitGoneKeepsTheLastValues) {
  Build(Vector3(0.f, 0.f, 20.f));
  PlayerAt(0.f, 30.f);  // ten units farther than at the start
  EXPECT_FLOAT_EQ(DistanceMeter::initDistance, 30.f);
  EXPECT_FLOAT_EQ(slider_->maxValue, 30.f);
  EXPECT_EQ(DistanceMeter::CalculateRoadPercentage(), 0) << "measured from the farthest point";
  PlayerAt(0.f, 14.f);
  EXPECT_EQ(DistanceMeter::CalculateRoadPercentage(), 53);
  EXPECT_FLOAT_EQ(slider_->value(), 16.f);

  engine::Destroy(*exit_);
  Step();
  PlayerAt(0.f, 40.f);
  EXPECT_FLOAT_EQ(DistanceMeter::initDistance, 30.f);
  EXPECT_EQ(DistanceMeter::CalculateRoadPercentage(), 53);
  EXPECT_FLOAT_EQ(slider_->value(), 16.f);
}

TEST_F(DistanceMeterTest, NoWayMeasuredYetIsNoShareCovered) {
  DistanceMeter::initDistance = 0.f;
  DistanceMeter::meterProgress = 0.f;
  EXPECT_EQ(DistanceMeter::CalculateRoadPercentage(), 0);
}

}  // namespace
}  // namespace game
