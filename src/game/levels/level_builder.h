#pragma once
// Expands level layouts into the level objects of the gameplay scene: the object tree, names,
// tags and child order that the level components look for.
//
// A level object's children, in this order: "THEME n"; "Floor"; "Walls" (pieces named "Wall n",
// tagged "Border"); "SpawnPoint"; "LevelCamera" (the level's viewpoint); then one group per kind
// of marker present, in legend order ("Partners" with "Partner n", "Enemies3" with "Head n",
// "Coins", "Keys", "Buff", "MapSpecialStructure", "Slides", "SlipperyFloors", "Puddles",
// "JumpPads", "Teleporters", "CollapsingFloors", "LightZones").
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/levels/level_layout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The level object for `layout`, switched off, as the last child of `parent`. Prefabs that
// cannot be loaded are reported and their objects left out.
engine::GameObject* BuildLevel(const LevelLayout& layout, engine::Transform& parent,
                               std::vector<std::string>& problems);

// The prefab files a layout needs (level, theme, markers, groups), for checking.
std::vector<std::string> PrefabsUsedBy(const LevelLayout& layout);

// On the level-progression object: the scene lists the level files; they are read (and
// checked) with the scene, and built as switched-off children in front of the object's other
// children when it wakes.
class LevelBuilder : public engine::Component {
 public:
  std::vector<LevelLayout> levels;
  // Handed to every level's LevelStart.
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> pet;

  void Awake() override;
};

}  // namespace game
