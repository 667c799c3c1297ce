#pragma once
// A player standing on a floor, built in code with only what the movement and look steps use:
// the mover, the feet for the ground test and a camera holder to tilt. Class-wide state starts
// clean and the preference store is empty and in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/command_line.h"
#include "game/core/game_layers.h"
#include "game/player/player.h"

namespace game::testing {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr float kSpeed = 5.f;
inline constexpr float kJumpHeight = 2.f;
inline constexpr float kTurnRate = 90.f;   // degrees per second at full deflection
inline constexpr float kTiltRate = 60.f;

class PlayerRig : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Statics::ResetAll();
    engine::PlayerPrefs::OpenInMemory();
    engine::CommandLine::Clear();
    engine::Input::SetDevShortcuts(false);
  }
  void TearDown() override {
    world.reset();
    engine::Input::SetDevShortcuts(false);
    engine::CommandLine::Clear();
    engine::PlayerPrefs::Close();
    engine::Statics::ResetAll();
  }

  // A floor whose top is at y = 0. A trigger floor still counts as ground for the ground test
  // but does not hold the mover up, so the mover's vertical step can be seen as it is.
  engine::BoxCollider& Floor(bool trigger = false) {
    engine::GameObject& floor = world->CreateGameObject("Floor");
    floor.layer = kGroundLayer;
    floor.transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.size = engine::Vector3(60, 1, 60);
    box.isTrigger = trigger;
    return box;
  }

  engine::BoxCollider& Wall(const engine::Vector3& center, const engine::Vector3& size) {
    engine::GameObject& wall = world->CreateGameObject("Wall");
    wall.transform().SetPosition(center);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
  }

  // The player with its feet at `feet`, woken up. Its mover starts switched off, as at the
  // start of every scene.
  Player& MakePlayer(const engine::Vector3& feet = engine::Vector3(0, 0.05f, 0)) {
    engine::GameObject& object = world->CreateGameObject("Player");
    object.SetActive(false);
    object.transform().SetPosition(feet);
    auto& mover = object.AddComponent<engine::CharacterController>();
    mover.center = engine::Vector3(0, 0.9f, 0);
    mover.radius = 0.4f;
    mover.height = 1.8f;
    mover.skinWidth = 0.05f;
    engine::GameObject& groundCheck = world->CreateGameObject("GroundCheck", &object.transform());
    engine::GameObject& holder = world->CreateGameObject("CameraHolder", &object.transform());
    holder.transform().SetLocalPosition(engine::Vector3(0, 3, -4));
    world->CreateGameObject("PlayerCamera", &holder.transform());
    object.AddComponent<engine::AudioSource>().playOnAwake = false;
    EffectsPlayer();
    Player& player = object.AddComponent<Player>();
    player.groundCheck = &groundCheck;
    player.groundDistance = 0.3f;
    player.groundMask = engine::LayerMask(1 << kGroundLayer);
    player.playerCamera = &holder;
    player.speedBase = kSpeed;
    player.jumpHeightBase = kJumpHeight;
    player.angle = kTurnRate;
    player.angleCreative = kTurnRate * 2;
    player.angleVertical = kTiltRate;
    object.SetActive(true);
    return player;
  }

  // The scene's effects player, which plays the player's sounds.
  void EffectsPlayer() {
    engine::GameObject* prefab = engine::Prefabs::Load("prefabs/services/sfx_manager.json");
    ASSERT_NE(prefab, nullptr);
    world->Instantiate(*prefab);
  }

  // A new world and clean class-wide state, for each case of a table.
  void Restart() {
    world.reset();
    engine::Statics::ResetAll();
    world = std::make_unique<engine::World>();
  }

  static void EnableMover() { Player::controller->SetEnabled(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

}  // namespace game::testing
