/*
 * Finds a level's theme and shared materials through object names, so renaming level or theme
 * objects breaks the lookup.
 */
#include "game/buffs/theme_materials.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material_library.h"

namespace game {
namespace {

constexpr std::string_view kThemePrefix = "THEME ";
constexpr std::string_view kLevelPrefix = "LEVEL ";

}  // namespace

std::optional<int> ThemeOfLevel(const engine::GameObject& level) {
  const engine::Transform* first = level.transform().GetChild(0);
  if (!first) return std::nullopt;
  const std::string& name = first->gameObject().name;
  for (int theme = 0; theme < kThemeCount; ++theme) {
    // The whole name must match: "THEME 3" gives 3, while "THEME 6" and "THEME 03" give none.
    if (name == std::string(kThemePrefix) + std::to_string(theme)) return theme;
  }
  return std::nullopt;
}

engine::GameObject* LevelAbove(engine::GameObject& object) {
  // The search starts at the parent, so the object's own name is not tested, and the nearest
  // matching ancestor wins.
  for (engine::Transform* at = object.transform().parent(); at; at = at->parent()) {
    if (at->gameObject().name.starts_with(kLevelPrefix)) return &at->gameObject();
  }
  return nullptr;
}

engine::MaterialPtr SharedMaterial(const std::string& name) {
  return engine::World::current().service<engine::MaterialLibrary>().Find(name);
}

std::string ThemeWallMaterialName(int theme) { return "MazeWallTheme" + std::to_string(theme); }

}  // namespace game
