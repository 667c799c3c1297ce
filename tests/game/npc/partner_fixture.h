#pragma once
// A floor with a navigation mesh, the level's hiders' container, hiders made from the shipped
// hider prefab and seekers that are only what a hider sees and feels: a body named "Head n"
// that the test moves by hand.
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
#include "game/npc/partner.h"
#include "game/npc/partners_controller.h"

namespace game::testing {

class PartnerFixture : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    level = &world().CreateGameObject("LEVEL 1");
    level->AddComponent<engine::NavMeshSurface>();
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    partners = &world().CreateGameObject("Partners", &level->transform());
    partners->AddComponent<PartnersController>();
    std::string error;
    hiderPrefab = engine::Prefabs::Load("prefabs/levels/hider.json", &error);
    ASSERT_NE(hiderPrefab, nullptr) << error;
  }

  engine::GameObject& Box(const std::string& name, const engine::Vector3& center,
                          const engine::Vector3& size) {
    engine::GameObject& box = world().CreateGameObject(name, &level->transform());
    box.transform().SetPosition(center);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
  }
  // A maze wall: the hiders' wall probes only count what is tagged "Border".
  engine::GameObject& Wall(const engine::Vector3& center, const engine::Vector3& size) {
    engine::GameObject& wall = Box("Wall", center, size);
    wall.tag = "Border";
    return wall;
  }

  // A hider standing at `feet`, facing `yawDegrees` (0: +z), with values the tests can reason
  // about: it wanders nowhere, runs from seekers within 7 units and reacts to a wall after
  // 0.25 s within 1 unit.
  Partner& MakeHider(const std::string& name, const engine::Vector3& feet, float yawDegrees = 0.f) {
    engine::GameObject& hider = engine::Instantiate(
        *hiderPrefab, feet, engine::math::Euler(0, yawDegrees, 0), &partners->transform());
    hider.name = name;
    LevelManager::freeTargets->emplace_back(&hider);
    Partner& partner = *hider.GetComponent<Partner>();
    partner.randomWanderMin = partner.randomWanderMax = 0.f;
    partner.distanceToRun = 7.f;
    partner.detectorRadius = 1.f;
    partner.wallGoAlongTime = 0.25f;
    partner.avoidingWallTime = 0.5f;
    return partner;
  }

  // A seeker of the round (listed among its active heads unless `active` is false).
  engine::GameObject& MakeSeeker(const std::string& name, const engine::Vector3& feet,
                                 bool active = true) {
    engine::GameObject& seeker = world().CreateGameObject(name);
    seeker.transform().SetPosition(feet);
    auto& body = seeker.AddComponent<engine::CapsuleCollider>();
    body.center = engine::Vector3(0, 0.9f, 0);
    body.radius = 0.4f;
    body.height = 1.8f;
    body.isTrigger = true;
    seeker.AddComponent<engine::Rigidbody>().isKinematic = true;
    if (active) LevelManager::activeHeads->emplace_back(&seeker);
    return seeker;
  }

  static int CagesOn(const Partner& hider) {
    int cages = 0;
    for (const engine::Transform* child : hider.transform().children()) {
      if (child->gameObject().CompareTag("Cage") && !child->gameObject().destroyed()) ++cages;
    }
    return cages;
  }

  engine::GameObject* level = nullptr;
  engine::GameObject* partners = nullptr;
  engine::GameObject* hiderPrefab = nullptr;
};

}  // namespace game::testing
