#pragma once
// The level themes' shared materials. A level's child 0 is named "THEME n" (n from 0 to 5); its
// walls draw with the material "MazeWallTheme<n>" that the theme's wall prefab defines, and the
// bridges of the special structure with "Bridge".
#include <optional>
#include <string>

#include "engine/render/material.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

inline constexpr int kThemeCount = 6;

// The theme named by `level`'s child 0; none when that child is not "THEME 0" to "THEME 5".
std::optional<int> ThemeOfLevel(const engine::GameObject& level);
// The level object ("LEVEL n") that `object` lies under, if any.
engine::GameObject* LevelAbove(engine::GameObject& object);
// The shared material by name from the current world's materials; null when none is defined.
engine::MaterialPtr SharedMaterial(const std::string& name);
std::string ThemeWallMaterialName(int theme);
inline constexpr const char* kBridgeMaterialName = "Bridge";

}  // namespace game
