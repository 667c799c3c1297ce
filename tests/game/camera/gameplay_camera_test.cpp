// The gameplay scene's camera as a player meets it: every level opens on a viewpoint that shows
// the whole maze, a short flight brings the camera to the player and hands control over, and the
// round's end flies it round to watch the player's model.
#include <algorithm>
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/command_line.h"
#include "engine/scene/scene_manager.h"
#include "game/camera/camera_fusion.h"
#include "game/camera/level_viewpoint.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kGameplayScene = 1;
constexpr int kScreenWidth = 1280, kScreenHeight = 720;

class GameplayCamera : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::CommandLine::Clear();
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kGameplayScene, &error)) << error;
    Step(2);
    camera = engine::FindObjectOfType<CameraFusion>();
    ASSERT_NE(camera, nullptr);
  }

  // Every level object of the scene, in order.
  std::vector<GameObject*> Levels() const {
    std::vector<GameObject*> levels;
    const LevelsManager* manager = engine::FindObjectOfType<LevelsManager>();
    for (engine::Transform* child : manager->transform().children()) {
      if (child->gameObject().name.rfind("LEVEL ", 0) == 0) levels.push_back(&child->gameObject());
    }
    return levels;
  }

  // Switches to `level` as the level progression does; its level start sets the camera up.
  void Open(GameObject& level) {
    if (GameObject* current = LevelsManager::currentLevelStatic.get()) current->SetActive(false);
    level.SetActive(true);
    Step();
  }

  engine::Transform& eye() const { return camera->transform(); }
  engine::Camera& lens() const { return *camera->GetComponent<engine::Camera>(); }

  CameraFusion* camera = nullptr;
};

// The corners of the floor and of every wall piece's top.
std::vector<Vector3> MazeCorners(const GameObject& level) {
  std::vector<Vector3> corners;
  auto add = [&](const engine::Transform& piece) {
    for (const engine::Collider* collider : piece.gameObject().GetComponents<engine::Collider>()) {
      const engine::Bounds b = collider->bounds();
      for (float x : {b.min().x, b.max().x}) {
        for (float z : {b.min().z, b.max().z}) corners.emplace_back(x, b.max().y, z);
      }
    }
  };
  add(*level.transform().Find("Floor"));
  for (const engine::Transform* wall : level.transform().Find("Walls")->children()) add(*wall);
  return corners;
}

TEST_F(GameplayCamera, EveryLevelOpensOnAViewpointThatShowsTheWholeMaze) {
  EXPECT_FLOAT_EQ(lens().fieldOfView, ViewpointSettings{}.fieldOfViewDegrees)
      << "the viewpoints are fitted for the gameplay camera's field of view";
  const std::vector<GameObject*> levels = Levels();
  ASSERT_GE(levels.size(), 12u);
  for (GameObject* level : levels) {
    SCOPED_TRACE(level->name);
    Open(*level);
    EXPECT_EQ(eye().parent(), nullptr) << "detached from the player";
    const engine::Transform& viewpoint = *level->transform().Find("LevelCamera");
    EXPECT_TRUE(engine::math::Approximately(eye().position(), viewpoint.position()));
    EXPECT_TRUE(engine::math::Approximately(eye().rotation(), viewpoint.rotation()));
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Vector3& corner : MazeCorners(*level)) {
      const Vector3 screen = lens().WorldToScreenPoint(corner, kScreenWidth, kScreenHeight);
      EXPECT_GT(screen.z, 0.f);
      left = std::min(left, screen.x);
      right = std::max(right, screen.x);
      bottom = std::min(bottom, screen.y);
      top = std::max(top, screen.y);
    }
    EXPECT_GE(left, 0.f);
    EXPECT_LE(right, kScreenWidth);
    EXPECT_GE(bottom, 0.f);
    EXPECT_LE(top, kScreenHeight);
    // And not lost in the distance: the maze fills the picture one way or the other.
    EXPECT_GT(std::max((right - left) / kScreenWidth, (top - bottom) / kScreenHeight), 0.85f);
    EXPECT_NEAR((bottom + top) * 0.5f, kScreenHeight * 0.5f, kScreenHeight * 0.05f) << "centred";
  }
}

TEST_F(GameplayCamera, TheOpeningFlightIsShortAndHandsTheRoundOverAndTheEndWatchesThePlayer) {
  for (GameObject* level : Levels()) {
    SCOPED_TRACE(level->name);
    LevelsManager::isLevelPlaying = true;  // no tutorial pages in the way
    Open(*level);
    Player::UnlockMakePlayerHider();
    Step();
    // The role banner would start the flight itself when its time is up; here the test does.
    UIController::roleShowUIStatic->SetActive(false);
    CameraFusion::UnlockMoveCamera();
    int frames = 0;
    while (CameraFusion::isGameStarting && frames < 600) {
      Step();
      ++frames;
    }
    const float seconds = frames / 60.f;
    EXPECT_GT(seconds, 0.4f) << "a flight, not a cut";
    EXPECT_LT(seconds, 3.f) << "short";
    const engine::Transform* holder = Player::Instance->transform().Find("CameraHolder");
    ASSERT_EQ(eye().parent(), holder);
    EXPECT_EQ(holder->GetChild(0), &eye());
    EXPECT_TRUE(Player::controllable);
    EXPECT_TRUE(UIController::inGameUIStatic->activeSelf());
    EXPECT_EQ(engine::Camera::main(), &lens());

    CameraFusion::LockMoveCamera();
    CameraFusion::MakeCameraWatchPlayer();
    frames = 0;
    while (CameraFusion::goWatchingPlayer && frames < 600) {
      Step();
      ++frames;
    }
    EXPECT_LT(frames / 60.f, 3.f);
    const engine::Transform* point = Player::Instance->transform().Find("WatchingPoint");
    EXPECT_TRUE(engine::math::Approximately(eye().position(), point->position()));
    EXPECT_FALSE(Player::controllable);
    // The player's model is in the middle of the picture.
    const Vector3 chest = Player::Instance->transform().position() + Vector3(0, 1, 0);
    const Vector3 screen = lens().WorldToScreenPoint(chest, kScreenWidth, kScreenHeight);
    EXPECT_NEAR(screen.x, kScreenWidth * 0.5f, kScreenWidth * 0.1f);
    EXPECT_NEAR(screen.y, kScreenHeight * 0.5f, kScreenHeight * 0.25f);
    LevelsManager::isLevelPlaying = false;
  }
}

// The round's own end, lost as a caught hider or won as a seeker with no hider left, flies the
// camera round to the player's model and leaves the player without control.
TEST_F(GameplayCamera, TheRoundsEndEitherWayWatchesThePlayerWithoutControl) {
  for (const bool hider : {true, false}) {
    SCOPED_TRACE(hider ? "caught hider" : "seeker with nobody left");
    TearDown();
    SetUp();
    Open(*Levels()[2]);
    hider ? Player::UnlockMakePlayerHider() : Player::UnlockMakePlayerSeeker();
    Step();
    CameraFusion::UnlockMoveCamera();
    while (CameraFusion::isGameStarting) Step();
    Step(3);  // the round starts and its lists are built
    ASSERT_TRUE(Player::controllable);
    ASSERT_FALSE(Timer::endGame);
    if (hider) {
      Player::isCaught = true;
    } else {
      LevelManager::freeTargets->clear();
    }
    Step();
    EXPECT_TRUE(Timer::endGame);
    EXPECT_TRUE(CameraFusion::goWatchingPlayer);
    EXPECT_FALSE(Player::controllable);
    EXPECT_TRUE(UIController::controlBlockerStatic->activeSelf());
    int frames = 0;
    while (CameraFusion::goWatchingPlayer && frames < 600) {
      Step();
      ++frames;
    }
    EXPECT_TRUE(engine::math::Approximately(eye().position(),
                                            Player::Instance->transform().Find("WatchingPoint")->position()));
    EXPECT_FALSE(Player::controllable);
    EXPECT_FALSE(UIController::controlBlockerStatic->activeSelf());
  }
}

}  // namespace
}  // namespace game::testing
