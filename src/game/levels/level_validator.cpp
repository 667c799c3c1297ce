// Level files are checked by the data validator: the layout itself, then every prefab it needs.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/validators.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_layout.h"
#include "game/levels/level_placement.h"

namespace game {
namespace {

std::vector<std::string> CheckLevelFile(const std::string& relativePath) {
  engine::World world;  // the prefabs load into a world of their own
  std::vector<std::string> problems;
  const std::optional<LevelLayout> layout = LoadLevelLayout(relativePath, problems);
  if (!layout) return problems;
  problems = CheckPlacement(*layout);
  for (const std::string& prefab : PrefabsUsedBy(*layout)) {
    std::string error;
    if (!engine::Prefabs::Load(prefab, &error)) {
      problems.push_back(relativePath + ": needs " + prefab + ", which cannot be loaded: " + error);
    }
  }
  return problems;
}

[[maybe_unused]] const bool registered = [] {
  engine::Validators::Register("levels/", &CheckLevelFile);
  return true;
}();

}  // namespace
}  // namespace game
