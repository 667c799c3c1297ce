// The developer start: the gameplay scene opened with --level and --role puts the player into
// that level, controllable and seen through its own camera; a scripted walk covers exactly the
// distance its speed gives.
#include <cmath>
#include <map>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log_capture.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/levels_manager.h"
#include "player_rig.h"

namespace game::testing {
namespace {

using engine::Vector3;
// Sets command-line options, loads the gameplay scene with them and checks what they lead to:
// level, role, camera, speed, log lines and exit code. Open() sets the options before loading, so
// the scene's start-up can read them, and the tests step some frames before they read the outcome.
// The player is reached through the static Player::Instance and the level through LevelsManager's
// statics. One test loads no scene and puts only the player into the world.
constexpr int kGameplayScene = 1;

class DeveloperStartRun : public PlayerRig {
 protected:
  // Returns nothing because ASSERT_TRUE can be used only in a function returning void.
  void Open(std::map<std::string, std::string> commandLine) {
    engine::CommandLine::Set(std::move(commandLine));
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kGameplayScene, &error)) << error;
  }
  static std::string CurrentLevel() {
    const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
    // No open level gives an empty name, which matches none of the expected levels.
    return level ? level->name : "";
  }
  static engine::Camera* PlayerCamera() {
    // Found by its place in the hierarchy, as the first child of CameraHolder, so a change to the
    // player's layout has to be followed here.
    return Player::Instance->transform().Find("CameraHolder")->GetChild(0)->gameObject().GetComponent<engine::Camera>();
  }
};

TEST_F(DeveloperStartRun, AScriptedWalkCoversTheDistanceItsSpeedGives) {
  Open({{"level", "3"}, {"role", "hider"}});
  std::string error;
  ASSERT_TRUE(engine::LoadScriptFile(std::string(HIDEAWAY_TEST_DIR) + "/game/player/scripts/walk_forward.txt", error))
      << error;
  Step(29);  // up to the frame before the walk
  ASSERT_TRUE(Player::Instance);
  EXPECT_EQ(CurrentLevel(), "LEVEL 3");
  EXPECT_TRUE(LevelsManager::isPlayerHider);
  EXPECT_TRUE(Player::controllable);
  EXPECT_TRUE(Player::controller->enabled());
  EXPECT_TRUE(Player::isGrounded) << "standing on the level's floor";
  engine::Camera* own = PlayerCamera();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->enabled());
  EXPECT_EQ(engine::Camera::main(), own) << "the scene's overview camera stands down";

  const engine::Transform& body = Player::Instance->transform();
  // Start and facing are copies taken before the walk, while body is a reference that goes on
  // showing the live transform.
  const Vector3 start = body.position();
  const Vector3 facing = body.forward();
  const engine::Transform* spawn = LevelsManager::currentLevelStatic->transform().Find("SpawnPoint");
  ASSERT_NE(spawn, nullptr);
  EXPECT_NEAR(start.x, spawn->position().x, 1e-4f);
  EXPECT_NEAR(start.z, spawn->position().z, 1e-4f);

  Step(31);  // frames 30 to 44 walk, then it stands
  const Vector3 moved = body.position() - start;
  // Frames 30 to 44 are 15 frames of 1/60 s, a quarter of a second, so a speed of 4 would give 1
  // unit. The speed is read from the player, so tuning it does not break the test.
  const float expected = Player::speed * 15 / 60.f;
  // Height is left out, so small vertical movement on the floor does not count as distance.
  EXPECT_NEAR(std::hypot(moved.x, moved.z), expected, 1e-3f);
  EXPECT_NEAR(moved.x, facing.x * expected, 1e-3f) << "straight ahead";
  EXPECT_NEAR(moved.z, facing.z * expected, 1e-3f);
  EXPECT_EQ(Player::anim->GetCurrentAnimatorStateInfo(0).name, "Idle") << "ran, and stands again";
}

TEST_F(DeveloperStartRun, TheSeekerIsOnTheHuntAtOnce) {
  Open({{"level", "4"}, {"role", "seeker"}});
  Step(2);
  EXPECT_EQ(CurrentLevel(), "LEVEL 4");
  EXPECT_FALSE(LevelsManager::isPlayerHider);
  EXPECT_TRUE(Player::isChasing);
  // The scale is compared with the player's own setting, so the test holds when that value is
  // changed.
  EXPECT_FLOAT_EQ(Player::Instance->transform().localScale().x, Player::Instance->growthScaleSeeker);
}

TEST_F(DeveloperStartRun, WithDevTheUKeySwitchesThePunchPowerUpAndTheHidersSwordFollows) {
  // Switched on before the scene opens, so the shortcuts are live from the player's first frame.
  engine::Input::SetDevShortcuts(true);
  Open({{"level", "3"}, {"role", "hider"}});
  Step(2);
  const engine::Transform* sword = Player::Instance->transform().Find("HiderModel/SkinHiderBase/Body/ArmR/Sword");
  ASSERT_NE(sword, nullptr);
  // activeInHierarchy takes the parents into account, so a sword under a hidden model counts as
  // not shown.
  EXPECT_FALSE(sword->gameObject().activeInHierarchy());
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::U, true});
  Step(2);
  EXPECT_TRUE(Player::isPoweredUp);
  EXPECT_FLOAT_EQ(Player::speed, Player::Instance->speedBase) << "a hider's power-up is no speed-up";
  EXPECT_TRUE(sword->gameObject().activeInHierarchy());
  // The release gets a frame of its own, so the next key-down is a new press and not a key still
  // held; that second press switches the power-up off again.
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::U, false});
  Step();
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::U, true});
  Step(2);
  EXPECT_FALSE(Player::isPoweredUp);
  EXPECT_FALSE(sword->gameObject().activeInHierarchy());
}

TEST_F(DeveloperStartRun, ALevelAloneOpensItWithoutStartingTheRound) {
  engine::LogCapture log;
  Open({{"level", "5"}});
  Step(2);
  EXPECT_EQ(CurrentLevel(), "LEVEL 5");
  // The log says what is played, not only the saved level opened before it.
  EXPECT_TRUE(log.Contains("Developer start: level LEVEL 5, shown as level 5", engine::LogLevel::Info));
  EXPECT_EQ(LevelsManager::currentLevelToShow, 5);
  EXPECT_FALSE(Player::controllable);
  EXPECT_FALSE(CameraFusion::isGameStarting) << "the camera's fly-in waits for a role";
}

TEST_F(DeveloperStartRun, ALevelTheGameLacksEndsTheRunAsAUsageErrorListingTheLevels) {
  engine::LogCapture log;
  Open({{"level", "99"}, {"role", "hider"}});
  Step(2);
  // The list of levels is compared word for word, so adding or removing a level changes the
  // expected message.
  EXPECT_TRUE(log.Contains("--level 99: the game has no LEVEL 99; its levels are LEVEL 1, LEVEL 2, "
                           "LEVEL 3, LEVEL 4, LEVEL 5, LEVEL 6, LEVEL 7, LEVEL 8, LEVEL 9, "
                           "LEVEL 10, LEVEL 11, LEVEL 12",
                           engine::LogLevel::Error));
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), engine::Application::kExitUsage);
  EXPECT_FALSE(Player::controllable) << "no round starts in a level that was not asked for";
}

TEST_F(DeveloperStartRun, ASceneWithoutLevelsIsReported) {
  // The options are set directly because Open() would load the gameplay scene and its levels with
  // it. Here the player stands in a world without a level-progression object.
  engine::CommandLine::Set({{"role", "hider"}});
  std::string error;
  engine::GameObject* prefab = engine::Prefabs::Load("prefabs/player/player.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  engine::LogCapture log;
  engine::Instantiate(*prefab);
  Step(2);
  EXPECT_TRUE(log.Contains("has no level-progression object; nothing to start", engine::LogLevel::Error));
  EXPECT_FALSE(Player::controllable);
}

TEST_F(DeveloperStartRun, AnUnknownRoleIsReportedAndNothingStarts) {
  engine::LogCapture log;
  // Only the role is given, so the message comes from the role check and not from a level.
  Open({{"role", "referee"}});
  Step(2);
  EXPECT_TRUE(log.Contains("--role: \"referee\" is neither \"hider\" nor \"seeker\"", engine::LogLevel::Error));
  EXPECT_FALSE(Player::controllable);
}

}  // namespace
}  // namespace game::testing
