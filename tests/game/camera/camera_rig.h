#pragma once
// The gameplay camera with what it works on, built in code: a level with its viewpoint, a player
// with its children in the scene's order (role models 0 and 1, the holder, the feet, the in-play
// and end-of-round spots, the watching point) and the screens it shows and hides. Class-wide
// state starts clean.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/physics/primitive_colliders.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/levels_manager.h"
#include "game/ui/ui_controller.h"

namespace game::testing {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr float kMoveSpeed = 12.f;   // 6 units per second
inline constexpr float kRotateSpeed = 90.f;  // degrees per second
inline constexpr float kWallProbe = 4.f;

class CameraRig : public ::testing::Test {
 protected:
  using Vector3 = engine::Vector3;
  using GameObject = engine::GameObject;

  void SetUp() override {
    engine::Statics::ResetAll();
    world = std::make_unique<engine::World>();
    level = &world->CreateGameObject("LEVEL 3");
    viewpoint = &world->CreateGameObject("LevelCamera", &level->transform());
    viewpoint->transform().SetPositionAndRotation(Vector3(2, 20, -10), engine::math::Euler(60, 0, 0));
    LevelsManager::currentLevelStatic = level;
    MakePlayer();
    MakeScreens();
    GameObject& eye = world->CreateGameObject("Main Camera");
    eye.transform().SetParent(&holder->transform(), false);
    camera = &eye.AddComponent<CameraFusion>();
    camera->player = &player->transform();
    camera->cameraHolder = &holder->transform();
    camera->moveSpeed = kMoveSpeed;
    camera->rotateSpeed = kRotateSpeed;
    camera->checkWallDistance = kWallProbe;
  }
  void TearDown() override {
    world.reset();
    engine::Statics::ResetAll();
  }

  void MakePlayer() {
    player = &world->CreateGameObject("Player");
    player->transform().SetPosition(Vector3(-3, 0, 4));
    for (const char* name : {"HiderModel", "SeekerModel", "CameraHolder", "GroundCheck", "ModelSpotPlay",
                             "ModelSpotEnd", "WatchingPoint"}) {
      world->CreateGameObject(name, &player->transform());
    }
    holder = &Child(2);
    holder->transform().SetLocalPosition(Vector3(0, 4.5f, -1.5f));
    holder->transform().SetLocalRotation(engine::math::Euler(45, 0, 0));
    Child(4).transform().SetLocalPosition(Vector3(0, 0, 0.25f));
    Child(5).transform().SetLocalPosition(Vector3(0, 0, -0.25f));
    watchingPoint = &Child(6);
    watchingPoint->transform().SetLocalPosition(Vector3(0, 2.2f, 3.4f));
    watchingPoint->transform().SetLocalRotation(engine::math::Euler(22, 180, 0));
  }

  void MakeScreens() {
    auto screen = [&](const char* name, engine::Ref<GameObject>& published) {
      GameObject& object = world->CreateGameObject(name);
      object.SetActive(false);
      published = &object;
    };
    screen("ControlBlocker", UIController::controlBlockerStatic);
    screen("InGameUI", UIController::inGameUIStatic);
    screen("Mask", UIController::maskStatic);
    screen("Tutorial0UI", UIController::tutorial0UIStatic);
    screen("Tutorial2UI", UIController::tutorial2UIStatic);
  }

  GameObject& Child(int index) { return player->transform().GetChild(index)->gameObject(); }

  engine::BoxCollider& Box(const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject& object = world->CreateGameObject(name);
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }

  // Steps until `done` holds or `limit` frames have passed; the frames it took.
  template <class Done>
  int StepUntil(Done done, int limit = 60 * 30) {
    int frames = 0;
    while (!done() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }

  // The camera up at the level's viewpoint, as after a level start.
  void SetUpAtViewpoint() {
    CameraFusion::UnlockSetUpCamera();
    Step();
  }

  // The fly-in done: the camera rides on the holder and the round is playing.
  void FlyIn() {
    SetUpAtViewpoint();
    CameraFusion::UnlockMoveCamera();
    StepUntil([] { return !CameraFusion::isGameStarting; });
    ASSERT_EQ(eye().parent(), &holder->transform());
  }

  static bool Shown(const engine::Ref<GameObject>& screen) { return screen && screen->activeSelf(); }
  engine::Transform& eye() { return camera->transform(); }

  std::unique_ptr<engine::World> world;
  GameObject* level = nullptr;
  GameObject* viewpoint = nullptr;
  GameObject* player = nullptr;
  GameObject* holder = nullptr;
  GameObject* watchingPoint = nullptr;
  CameraFusion* camera = nullptr;
};

}  // namespace game::testing
