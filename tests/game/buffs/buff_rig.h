#pragma once
// The player on a floor (see the player rig) plus what the power-ups talk to: the shipped HUD
// timer manager, the round's free targets holding the player, and helpers to make pick-ups.
#include <string>
#include <vector>

#include "../player/player_rig.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/buffs/buff_manager.h"
#include "game/buffs/buff_timer.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"

namespace game::testing {

class BuffRig : public PlayerRig {
 protected:
  // A fresh world with the player (in `hider`'s role, listed on its role's list) and the HUD's
  // timer manager from its prefab.
  Player& Begin(bool hider = true) {
    Restart();
    Floor();
    LevelsManager::isPlayerHider = hider;
    Player& player = MakePlayer();
    (hider ? LevelManager::freeTargets : LevelManager::activeHeads)->emplace_back(&player.gameObject());
    engine::GameObject* hud = engine::Prefabs::Load("prefabs/ui/gameplay/buff_manager.json");
    EXPECT_NE(hud, nullptr);
    if (hud) manager = &world->Instantiate(*hud);
    return player;
  }

  template <class T>
  T& MakePickup(const std::string& name, const engine::Vector3& at = engine::Vector3(20, 0, 20)) {
    engine::GameObject& object = world->CreateGameObject(name);
    object.transform().SetPosition(at);
    world->CreateGameObject("Item", &object.transform());
    return object.AddComponent<T>();
  }

  engine::GameObject& PlayerObject() { return Player::Instance->gameObject(); }
  void Touch(engine::Component& pickup) { pickup.OnTriggerEnter(*Player::controller); }

  // The timer displays now shown, in child order.
  std::vector<BuffTimer*> Displays() {
    std::vector<BuffTimer*> found;
    if (!manager) return found;
    for (engine::Transform* child : manager->transform().children()) {
      if (auto* timer = child->gameObject().GetComponent<BuffTimer>()) found.push_back(timer);
    }
    return found;
  }
  static std::string TextOf(const BuffTimer& display) {
    return display.buffTimerText ? display.buffTimerText->text : "(no text)";
  }
  static int FreeTargetEntries(const engine::GameObject& object) {
    int count = 0;
    for (const auto& entry : *LevelManager::freeTargets) count += entry && entry->name == object.name;
    return count;
  }

  engine::Ref<engine::GameObject> manager;
};

}  // namespace game::testing
