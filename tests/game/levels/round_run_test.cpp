// A whole round in the gameplay scene, started as the developer start does: the countdowns'
// texts on the HUD, one free icon per hider that turns when its hider is caught, and the result
// with its screen about 1.9 seconds later.
#include <gtest/gtest.h>

#include <string>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/command_line.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/level_manager.h"
#include "game/levels/timer.h"
#include "game/npc/enemy.h"
#include "game/player/player.h"

namespace game {
namespace {

// Turns seconds into step counts: kFps / 2 is 30 frames, half a second of play.
constexpr int kFps = 60;
constexpr int kGameplayScene = 1;

// Loads the gameplay scene directly with a level and a role given on the command line, then reads
// the HUD through object paths as the player would see it.
class RoundRun : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Set before the load, so that the scene finds the level and role when it starts. The command
    // line is static, which is why TearDown clears it.
    engine::CommandLine::Set({{"level", "3"}, {"role", "hider"}});
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kGameplayScene, &error)) << error;
  }
  void TearDown() override {
    engine::CommandLine::Clear();
    GameTest::TearDown();
  }
  static std::string Shown(const char* path) {
    const engine::GameObject* object = engine::GameObject::Find(path);  // shown objects only
    if (!object) return "-";
    return object->GetComponent<engine::Text>()->text;
  }
  // Which look the icon at `index` shows.
  static std::string Icon(int index) {
    const engine::Transform& icon = *engine::GameObject::Find("/Canvas/InGameUI/HidersRemain")->transform().GetChild(index);
    // The looks are tried in this order, so an icon with both switched on would read as "Free".
    for (const char* look : {"Free", "Prisoned"}) {
      if (icon.Find(look)->gameObject().activeSelf()) return look;
    }
    return "none";
  }
  static int IconsShown() {
    int shown = 0;
    for (const engine::Transform* icon : engine::GameObject::Find("/Canvas/InGameUI/HidersRemain")->transform().children()) {
      if (icon->gameObject().activeSelf()) ++shown;
    }
    return shown;
  }
};

constexpr const char* kPreparation = "/Canvas/InGameUI/TimerContainer/PreparationTimeText";
constexpr const char* kGameplay = "/Canvas/InGameUI/TimerContainer/GameplayTimeText";

TEST_F(RoundRun, TheDeveloperStartPlaysARoundToItsResultScreen) {
  // Samples fall in the middle of a displayed second, so a frame more or less does not change the
  // text. With 5.5 seconds left the text reads 5.
  Step(kFps / 2);
  EXPECT_EQ(Shown(kPreparation), "TIME TO HIDE 5");
  EXPECT_EQ(Shown(kGameplay), "-");
  EXPECT_EQ(IconsShown(), static_cast<int>(LevelManager::freeTargets->size()));
  EXPECT_EQ(IconsShown(), 3) << "the player and the level's two hiders";

  // Now 6.5 seconds in: the preparation is over and half a second of the gameplay countdown has
  // gone. One second later the call to action has disappeared.
  Step(6 * kFps);
  EXPECT_EQ(Shown(kPreparation), "SURVIVE!!!");
  EXPECT_EQ(Shown(kGameplay), "30");
  Step(kFps);
  EXPECT_EQ(Shown(kPreparation), "-");

  int announced = 0;
  // Stops at the first frame on which the end is announced; 0 afterwards means that it never was.
  // The 40 seconds allowed are more than the countdown has left.
  for (int frame = 1; frame <= 40 * kFps && announced == 0; ++frame) {
    Step();
    if (Timer::endGame) announced = frame;
  }
  ASSERT_GT(announced, 0) << "the round ends";
  // Nobody steers the player, so either result is accepted, and it decides which screen must open.
  const std::string result = Shown(kGameplay);
  EXPECT_TRUE(result == "WON" || result == "LOST") << result;
  const engine::GameObject& screen =
      engine::GameObject::Find("/Canvas")->transform().Find(result == "WON" ? "VictoryUI" : "DefeatedUI")->gameObject();
  int opened = 0;
  for (int frame = 1; frame <= 3 * kFps && opened == 0; ++frame) {
    Step();
    if (screen.activeSelf()) opened = frame;
  }
  // 1.9 seconds are 114 frames, and the tolerance admits 113 to 115.
  EXPECT_NEAR(opened / static_cast<float>(kFps), 1.9f, 0.02f);
}

TEST_F(RoundRun, ACaughtPlayersIconTurnsAndTheDefeatFollowsTheRoar) {
  while (!Enemy::isAction) Step();
  ASSERT_EQ(IconsShown(), 3);
  // The level's first seeker, right next to the player.
  Enemy& seeker = *engine::FindObjectOfType<Enemy>();
  const engine::Transform& player = Player::Instance->transform();
  const engine::Vector3 beside = player.position() + player.forward() * 0.9f;
  // The agent is moved along with the transform, so that both agree on where the seeker stands.
  if (auto* agent = seeker.gameObject().GetComponent<engine::NavMeshAgent>()) agent->Warp(beside);
  seeker.transform().SetPosition(beside);
  Step(3);
  ASSERT_TRUE(Player::isCaught);
  // The player's icon comes first; the next one belongs to a hider who is still free, and must not
  // turn with it.
  EXPECT_EQ(Icon(0), "Prisoned");
  EXPECT_EQ(Icon(1), "Free");
  EXPECT_FALSE(Timer::endGame) << "the seeker roars first";
  while (!Timer::endGame) Step();
  EXPECT_EQ(Shown(kGameplay), "LOST");
}

}  // namespace
}  // namespace game
