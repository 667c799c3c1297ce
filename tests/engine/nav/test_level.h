#pragma once
// Small levels built from box colliders, the way level data lays them out.
#include <string>

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/primitive_colliders.h"

namespace navtest {

inline engine::GameObject& AddBox(engine::GameObject& level, const std::string& name,
                                  const engine::Vector3& center, const engine::Vector3& size) {
  engine::GameObject& box = level.world().CreateGameObject(name, &level.transform());
  box.transform().SetPosition(center);
  box.AddComponent<engine::BoxCollider>().size = size;
  return box;
}

// A 20 x 20 floor whose top is at y = 0, centred on the origin, with a navigation surface.
inline engine::GameObject& MakeLevel(engine::World& world, const std::string& name = "LEVEL 1") {
  engine::GameObject& level = world.CreateGameObject(name);
  level.AddComponent<engine::NavMeshSurface>();
  AddBox(level, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  return level;
}

// A wall along x = 0 from z = -10 to z = 6: the way from west to east goes round its north end.
inline engine::GameObject& AddDividingWall(engine::GameObject& level) {
  return AddBox(level, "Wall", {0, 1.5f, -2}, {1, 3, 16});
}

}  // namespace navtest
