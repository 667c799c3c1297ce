#pragma once
// A player on a floor, as in the movement tests, with its mover on (the mover carries its
// touches), that level objects can be put under: an object is stepped onto by moving it to
// the player and off by moving it away, and what it did shows in the player's state.
#include <string>

#include "../player/player_rig.h"

namespace game::testing {

inline const engine::Vector3 kAway(40.f, 0.f, 40.f);

class HazardRig : public PlayerRig {
 protected:
  void SetUp() override {
    PlayerRig::SetUp();
    Build();
  }

  // A fresh world with the floor and the player, for each case of a table.
  void Rebuild() {
    Restart();
    Build();
  }

  // A copy of a level prefab, away from the player, after a frame for its start.
  engine::GameObject& Place(const std::string& prefab) {
    std::string error;
    engine::GameObject* original = engine::Prefabs::Load(prefab, &error);
    EXPECT_NE(original, nullptr) << error;
    engine::GameObject& copy = world->Instantiate(*original);
    copy.transform().SetPosition(kAway);
    Step();
    return copy;
  }

  // Moves `object` so that the player stands `offset` from its middle, for a frame.
  void StepOn(engine::GameObject& object, const engine::Vector3& offset = engine::Vector3(0.f)) {
    object.transform().SetPosition(player->transform().position() - offset);
    Step();
  }
  void StepOff(engine::GameObject& object) {
    object.transform().SetPosition(kAway);
    Step();
  }

  Player* player = nullptr;

 private:
  void Build() {
    Floor();
    player = &MakePlayer();
    player->gameObject().tag = "Character";
    EnableMover();
  }
};

}  // namespace game::testing
