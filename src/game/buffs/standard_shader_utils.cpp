/*
 * Passes render mode changes on to the engine.
 */
#include "game/buffs/standard_shader_utils.h"

#include "engine/render/render_mode.h"

namespace game {

void StandardShaderUtils::ChangeRenderMode(engine::Material& material, BlendMode blendMode) {
  // The cast goes by number, so BlendMode must keep the values of engine::RenderMode; Fade goes
  // through as 2.
  engine::ApplyRenderMode(material, static_cast<engine::RenderMode>(blendMode));
}

void StandardShaderUtils::ChangeRenderMode(const engine::MaterialPtr& material, BlendMode blendMode) {
  if (material) ChangeRenderMode(*material, blendMode);
}

}  // namespace game
