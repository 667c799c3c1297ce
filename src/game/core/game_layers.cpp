#include "game/core/game_layers.h"

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Named before any data is read, so scenes and prefabs can give layers by name.
[[maybe_unused]] const bool named = [] {
  if (const std::string problem = engine::LayerMask::SetLayerName(kGroundLayer, kGroundLayerName);
      !problem.empty()) {
    engine::log::Error("Game layers: " + problem);
  }
  return true;
}();

}  // namespace
}  // namespace game
