#pragma once
// A floor with a navigation mesh and seekers made from the shipped seeker prefab, with values
// the tests can reason about; prey that is only what a seeker sees and touches: solid bodies
// named "Partner n" and "Player", listed on the round's free targets.
#include <gtest/gtest.h>

#include <string>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/math/euler.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/prefabs.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/player/player.h"

namespace game::testing {

class EnemyFixture : public GameTest {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    GameTest::SetUp();
    level = &world().CreateGameObject("LEVEL 1");
    level->AddComponent<engine::NavMeshSurface>();
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    seekers = &world().CreateGameObject("Enemies3", &level->transform());
    std::string error;
    seekerPrefab = engine::Prefabs::Load("prefabs/levels/seeker.json", &error);
    ASSERT_NE(seekerPrefab, nullptr) << error;
  }

  engine::GameObject& Box(const std::string& name, const engine::Vector3& center,
                          const engine::Vector3& size) {
    engine::GameObject& box = world().CreateGameObject(name, &level->transform());
    box.transform().SetPosition(center);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
  }
  // A maze wall, 2.5 high: the wall probes only count what is tagged "Border".
  engine::GameObject& Wall(const engine::Vector3& center, const engine::Vector3& size) {
    engine::GameObject& wall = Box("Wall", center, size);
    wall.tag = "Border";
    return wall;
  }

  // A seeker at `feet` facing `yawDegrees` (0: +z), switched on. It patrols nowhere (legs of
  // radius 0), senses nothing (suspicious distance 0) and reacts to a wall in reach of 1.5
  // units after 0.5 s.
  Enemy& MakeSeeker(const std::string& name, const engine::Vector3& feet, float yawDegrees = 0.f) {
    engine::GameObject& seeker = engine::Instantiate(*seekerPrefab, feet, engine::math::Euler(0, yawDegrees, 0),
                                                     &seekers->transform());
    seeker.name = name;
    Enemy& enemy = *seeker.GetComponent<Enemy>();
    enemy.randomPatrolMin = enemy.randomPatronMax = 0.f;
    enemy.suspiciousDistance = 0.f;
    enemy.detectorRadius = 1.5f;
    enemy.wallGoAlongTime = 0.5f;
    enemy.avoidingWallTime = 0.5f;
    return enemy;
  }

  // A solid body the seekers' rays see, on the free targets.
  engine::GameObject& MakePrey(const std::string& name, const engine::Vector3& feet) {
    engine::GameObject& prey = world().CreateGameObject(name, &level->transform());
    prey.transform().SetPosition(feet);
    auto& body = prey.AddComponent<engine::CapsuleCollider>();
    body.center = engine::Vector3(0, 0.9f, 0);
    body.radius = 0.4f;
    body.height = 1.8f;
    prey.AddComponent<engine::Rigidbody>().isKinematic = true;
    LevelManager::freeTargets->emplace_back(&prey);
    return prey;
  }
  // The player in the hider role.
  engine::GameObject& MakePlayer(const engine::Vector3& feet) {
    engine::GameObject& player = MakePrey("Player", feet);
    Player::thisTransform = &player.transform();
    LevelsManager::isPlayerHider = true;
    return player;
  }

  static engine::Collider& BodyOf(engine::GameObject& object) {
    return *object.GetComponent<engine::Collider>();
  }

  engine::GameObject* level = nullptr;
  engine::GameObject* seekers = nullptr;
  engine::GameObject* seekerPrefab = nullptr;
};

}  // namespace game::testing
