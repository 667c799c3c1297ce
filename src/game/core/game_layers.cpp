#include "game/core/game_layers.h"

#include <utility>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Named before any data is read, so scenes and prefabs can give layers by name.
[[maybe_unused]] const bool named = [] {
  for (const auto& [layer, name] : {std::pair{kGroundLayer, kGroundLayerName}, std::pair{kFogLayer, kFogLayerName}}) {
    if (const std::string problem = engine::LayerMask::SetLayerName(layer, name); !problem.empty()) {
      engine::log::Error("Game layers: " + problem);
    }
  }
  return true;
}();

}  // namespace
}  // namespace game
