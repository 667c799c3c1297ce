#pragma once
// A round's cast built in code: a level object with its spawn point, hiders, seekers, coins,
// pick-ups and special structure; a player body with the six children the level start moves;
// a pet and the in-round power-up button. Only names and child order matter to the round's
// components, so the objects carry nothing else.
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/math/euler.h"
#include "game/levels/level_start.h"
#include "game/levels/special_structure_init.h"
#include "game/ui/ui_controller.h"

namespace game::testing {

struct LevelCast {
  int hiders = 3;
  int seekers = 2;
  int buffGroups = 1;
};

class RoundTest : public GameTest {
 protected:
  inline static const engine::Vector3 kSpawn{3.f, 0.f, 4.f};
  inline static const engine::Vector3 kModelSpotEnd{0.f, 0.f, -3.f};

  void SetUp() override {
    GameTest::SetUp();
    player_ = &world().CreateGameObject("Player");
    for (const char* child : {"HiderModel", "SeekerModel", "CameraHolder", "GroundCheck", "ModelSpotPlay", "ModelSpotEnd"}) {
      world().CreateGameObject(child, &player_->transform());
    }
    player_->transform().GetChild(5)->SetLocalPosition(kModelSpotEnd);
    pet_ = &world().CreateGameObject("Pet");
    buffButton_ = &world().CreateGameObject("BuffButton");
    buffButton_->SetActive(false);
    UIController::buffButtonStatic = buffButton_;
    levels_ = &world().CreateGameObject("Levels");
  }

  // A switched-off level object named `name`, its LevelStart wired to the player and the pet.
  engine::GameObject& Level(const std::string& name, LevelCast cast = {}) {
    engine::GameObject& level = world().CreateGameObject(name, &levels_->transform());
    level.SetActive(false);
    engine::GameObject& spawn = Child(level, "SpawnPoint");
    spawn.transform().SetPosition(kSpawn);
    spawn.transform().SetRotation(engine::math::Euler(0.f, 90.f, 0.f));
    Group(level, "Partners", "Partner", cast.hiders);
    Group(level, "Enemies3", "Head", cast.seekers);
    Group(level, "Coins", "Coin", 2);
    for (int n = 1; n <= cast.buffGroups; ++n) {
      Group(level, n == 1 ? "Buff" : "Buff " + std::to_string(n), "BuffSpeedUp", 1);
    }
    engine::GameObject& structure = Group(level, "MapSpecialStructure", "Piece", 2);
    structure.AddComponent<SpecialStructureInit>();
    LevelStart& start = level.AddComponent<LevelStart>();
    start.playerSpawnPoint = &spawn;
    start.player = player_;
    start.pet = pet_;
    return level;
  }

  engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return world().CreateGameObject(name, &parent.transform());
  }

  // A switched-off group with `count` members named "`member` 1" and on, all switched on.
  engine::GameObject& Group(engine::GameObject& parent, const std::string& name, const std::string& member, int count) {
    engine::GameObject& group = Child(parent, name);
    group.SetActive(false);
    for (int n = 1; n <= count; ++n) Child(group, member + " " + std::to_string(n));
    return group;
  }

  static engine::GameObject& ChildNamed(const engine::GameObject& parent, const std::string& name) {
    return parent.transform().Find(name)->gameObject();
  }
  static bool Active(const engine::GameObject& parent, const std::string& name) {
    return ChildNamed(parent, name).activeSelf();
  }

  engine::GameObject* player_ = nullptr;
  engine::GameObject* pet_ = nullptr;
  engine::GameObject* buffButton_ = nullptr;
  engine::GameObject* levels_ = nullptr;
};

}  // namespace game::testing
