// The shipped bonus scene: the run's start, reaching the exit, the time running out with the
// specters coming one at a time, and a specter that meets the player.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/bonus/bonus_level_timer.h"
#include "game/bonus/distance_meter.h"
#include "game/bonus/the_specter.h"
#include "game/player/player.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;


// Loads the scene with index 2 afresh for each test and lets two frames pass, so the run is
// already under way when a test body starts. The tests then act by moving the player's transform,
// changing the manager or just stepping, and read the outcome from the static reward and progress
// values and from scene objects found by path. Object and Under record a failure for a wrong path
// and return null, while most callers use the result at once, so those paths must stay in step
// with the scene.
class BonusSceneTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // scene that did not load.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(static_cast<int>(2), &error)) << error;
    Step(2);
  }
  static GameObject* Object(const std::string& path) {
    GameObject* found = engine::GameObject::Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  // Objects that may be switched off, below an active root.
  static GameObject* Under(const std::string& root, const std::string& path) {
    engine::Transform* found = Object(root)->transform().Find(path);
    EXPECT_NE(found, nullptr) << root << "/" << path;
    return found ? &found->gameObject() : nullptr;
  }
  // The result screen, or a part of it.
  static bool ResultShown(const std::string& part = "") {
    // An empty part means the screen itself. Because activeInHierarchy is asked, a part counts as
    // shown only while the screen around it is on too.
    const GameObject* object = Under("/Canvas", part.empty() ? "VictoryBackroomUI" : "VictoryBackroomUI/" + part);
    return object && object->activeInHierarchy();
  }
  // Unlike Object, this records no failure when nothing is found, so each test decides what a
  // missing escape point means.
  static GameObject* EscapePoint() { return engine::GameObject::Find("EscapePoint(Clone)"); }
  static engine::Transform& PlayerBody() { return Player::Instance->transform(); }
  static BonusLevelTimer& Countdown() { return *Object("/BonusLevelTimer")->GetComponent<BonusLevelTimer>(); }
  static std::string ResultLabel() {
    return Under("/Canvas", "VictoryBackroomUI/ButtonSkipPlain/Text")->GetComponent<engine::Text>()->text;
  }
  static float GroundDistanceToExit() {
    const Vector3 a = PlayerBody().position(), b = EscapePoint()->transform().position();
    return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
  }
};

TEST_F(BonusSceneTest, TheRunStartsWithTheBaseRewardAnEscapePointOnTheFloorAndAFullWayToGo) {
  EXPECT_TRUE(BonusLevelManager::isGameStarted);
  EXPECT_EQ(Player::playMode, Player::PlayMode::BONUS);
  EXPECT_EQ(BonusLevelManager::goldCollected, 150);
  EXPECT_EQ(Object("/Canvas/Hud/Reward")->GetComponent<engine::Text>()->text, "+ 150 GOLDS");
  // The countdown starts at 46 seconds and drops the fraction, so it already reads 45 once a
  // single frame has passed.
  EXPECT_EQ(Object("/Canvas/Hud/TimerBox/TimeText")->GetComponent<engine::Text>()->text, "45");
  EXPECT_TRUE(Countdown().gameplayTimerActive);

  const GameObject* exit = EscapePoint();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->transform().parent(), &Object("/EscapePointManager")->transform());
  const Vector3 at = exit->transform().position();
  EXPECT_GE(at.x, 0.f);
  EXPECT_LE(at.x, 99.f);
  EXPECT_GE(at.z, 0.f);
  EXPECT_LE(at.z, 99.f);
  EXPECT_FLOAT_EQ(at.y, 0.f);

  const auto* meter = Object("/Canvas/Hud/Meter")->GetComponent<engine::Slider>();
  // The player has not moved yet, so the distance measured now must still be the one the meter
  // took as the whole way.
  EXPECT_NEAR(DistanceMeter::initDistance, GroundDistanceToExit(), 0.01f);
  EXPECT_FLOAT_EQ(meter->maxValue, DistanceMeter::initDistance);
  EXPECT_FLOAT_EQ(meter->value(), 0.f);
  EXPECT_FALSE(ResultShown());
}

TEST_F(BonusSceneTest, BumpingIntoThePortalWinsWithTheExitBonusAndTheWayCovered) {
  GameObject* exit = EscapePoint();
  ASSERT_NE(exit, nullptr);
  // The Ref turns false when the object is destroyed. The raw pointer gives no such sign, so the
  // position is copied out below before the portal can go.
  const engine::Ref<GameObject> portal(exit);
  // Close enough to see the bar fill, then against the portal's side.
  const Vector3 at = exit->transform().position();
  // Approaches from the side facing the middle, which keeps the player over the floor: a portal at
  // x = 99 is approached from 93, one at x = 10 from 16.
  const Vector3 side = at.x > 50.f ? Vector3(-1.f, 0.f, 0.f) : Vector3(1.f, 0.f, 0.f);
  PlayerBody().SetPosition(at + side * 6.f);
  Step(2);
  EXPECT_GT(DistanceMeter::meterProgress, 0.f);
  // Leaves 1.72 units between the two centres, so the player stands beside the portal instead of
  // inside it.
  PlayerBody().SetPosition(at + side * (1.3f + 0.4f + 0.02f));
  Step(3);
  EXPECT_FALSE(portal) << "the escape point goes once reached";
  EXPECT_TRUE(BonusLevelManager::didPlayerGotToTheExit);
  EXPECT_FALSE(Countdown().gameplayTimerActive);
  // With the exit gone the meter keeps its last values, so this reads the same share that was
  // paid. At 90 percent the total would be 150 + 500 + 270 = 920.
  const int covered = DistanceMeter::CalculateRoadPercentage();
  EXPECT_GT(covered, 0);
  EXPECT_EQ(BonusLevelManager::goldCollected, 150 + 500 + covered * 3);
  EXPECT_EQ(Object("/Canvas/Hud/TimerBox/TimeText")->GetComponent<engine::Text>()->text,
            "BONUS " + std::to_string(BonusLevelManager::goldCollected) + " GOLDS");

  ASSERT_TRUE(ResultShown());
  EXPECT_TRUE(ResultShown("Title/Escaped"));
  EXPECT_FALSE(ResultShown("Title/TimeUp"));
  EXPECT_TRUE(ResultShown("Content/Reward"));
  EXPECT_TRUE(ResultShown("Content/ExitBonus"));
  EXPECT_EQ(ResultLabel(), "Just " + std::to_string(BonusLevelManager::goldCollected));
  EXPECT_FALSE(ResultShown("ButtonSkipPlain")) << "the plain reward waits";
  // 160 frames, about 2.7 seconds, outlast the delay before the button appears. Its label could be
  // read earlier because Under also finds objects that are switched off.
  Step(2 * 60 + 40);
  EXPECT_TRUE(ResultShown("ButtonSkipPlain"));
}

TEST_F(BonusSceneTest, StandingStillTheSpectersComeOneAtATimeUntilTheTimeRunsOut) {
  std::set<const TheSpecter*> seen;
  // SetUp has already stepped two frames of this run. The cap of 3000 lies above the expected
  // 2760, so a countdown that never ends fails the test instead of hanging it.
  int frames = 2;
  while (Countdown().gameplayTimerActive && frames < 50 * 60) {
    Step();
    ++frames;
    const std::vector<TheSpecter*> alive = engine::FindObjectsOfType<TheSpecter>();
    ASSERT_LE(alive.size(), 1u) << "at frame " << frames;
    for (const TheSpecter* specter : alive) {
      // Only the first sighting is measured, since a specter glides away from its starting place
      // afterwards.
      if (!seen.insert(specter).second) continue;
      // Just made: in front of the player, facing its way.
      const Vector3 offset = specter->transform().position() - PlayerBody().position();
      // The dot product is the distance along the player's view, negative for a specter behind.
      // Together with the length below it puts the start about 15 to 20 units ahead.
      EXPECT_GT(glm::dot(offset, PlayerBody().forward()), 14.9f);
      EXPECT_LT(glm::length(offset), 20.1f);
    }
  }
  EXPECT_NEAR(frames, 46 * 60, 2);
  // Even with ten seconds for each, four specters take 40 of the 46 seconds.
  EXPECT_GE(seen.size(), 4u) << "a specter every 6 to 10 seconds";
  EXPECT_FALSE(BonusLevelManager::didPlayerGotToTheExit);
  EXPECT_EQ(BonusLevelManager::goldCollected, 150);
  ASSERT_TRUE(ResultShown());
  EXPECT_FALSE(ResultShown("Title/Escaped"));
  EXPECT_TRUE(ResultShown("Title/TimeUp"));
  EXPECT_TRUE(ResultShown("Content/Reward"));
  EXPECT_FALSE(ResultShown("Content/ExitBonus"));
  EXPECT_EQ(ResultLabel(), "Just 150") << "a run out of time still pays";
}

TEST_F(BonusSceneTest, ASpecterMeetingThePlayerVanishesAndLeavesTheRunGoing) {
  auto* manager = Object("/BonusLevelManager")->GetComponent<BonusLevelManager>();
  // With no distance in front, the specter is made right where the player stands, so they meet
  // without waiting for the cycle or a glide.
  manager->spawnDistance = 0.f;
  const engine::Ref<GameObject> specter(manager->CreateSpecterInFront());
  ASSERT_TRUE(specter);
  Step(2);
  EXPECT_FALSE(specter);
  EXPECT_TRUE(BonusLevelManager::isGameStarted);
  EXPECT_TRUE(Countdown().gameplayTimerActive);
  EXPECT_FALSE(BonusLevelManager::didPlayerGotToTheExit);
  EXPECT_FALSE(ResultShown());
}

}  // namespace
}  // namespace game
