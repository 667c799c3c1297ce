/*
 * Fades shared wall and bridge materials for a limited time after the player walks in. Start loads
 * the countdown and fills empty material slots, OnTriggerEnter fades both materials and raises
 * canPlayerSeeThroughWall, and Update counts down only while that flag is up. End is the one way
 * back to opaque, reached when the time runs out or when the pick-up is disabled mid-effect.
 */
#include "game/buffs/buff_transparent_wall.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/material_library.h"
#include "game/buffs/pickup_parts.h"
#include "game/buffs/standard_shader_utils.h"
#include "game/buffs/theme_materials.h"

namespace game {

using BlendMode = StandardShaderUtils::BlendMode;

ENGINE_COMPONENT(BuffTransparentWall) {
  const std::function<std::string(engine::MaterialPtr&, const nlohmann::json&)> material(&engine::ReadMaterialField);
  t.customField("mazeWallMaterial", &BuffTransparentWall::mazeWallMaterial, material)
      .customField("bridgeMaterial", &BuffTransparentWall::bridgeMaterial, material)
      .field("rotateSpeed", &BuffTransparentWall::rotateSpeed)
      .field("canPlayerSeeThroughWall", &BuffTransparentWall::canPlayerSeeThroughWall)
      .field("durationSeeThroughWall", &BuffTransparentWall::durationSeeThroughWall)
      .field("timerSeeThroughWall", &BuffTransparentWall::timerSeeThroughWall);
}

void BuffTransparentWall::Start() {
  timerSeeThroughWall = durationSeeThroughWall;
  FindLevelMaterials();
}

// A pick-up placed from a level file does not know the level's theme; it takes it from the
// level it lies in.
void BuffTransparentWall::FindLevelMaterials() {
  // A material set in the editor wins; the level is searched only for an empty slot. Without a
  // level above or a theme name the slot stays null, which ChangeRenderMode skips, so the bridges
  // can still fade.
  if (!mazeWallMaterial) {
    engine::GameObject* level = LevelAbove(gameObject());
    std::optional<int> theme = level ? ThemeOfLevel(*level) : std::nullopt;
    if (theme) mazeWallMaterial = SharedMaterial(ThemeWallMaterialName(*theme));
    if (!mazeWallMaterial) {
      engine::log::Warning(gameObject().name + ": BuffTransparentWall finds no wall material; no wall will fade");
    }
  }
  if (!bridgeMaterial) bridgeMaterial = SharedMaterial(kBridgeMaterialName);
}

void BuffTransparentWall::OnTriggerEnter(engine::Collider& other) {
  // The flag test keeps a second contact during the effect from starting it again or extending the
  // countdown.
  if (!pickup::IsPlayer(other) || canPlayerSeeThroughWall) return;
  StandardShaderUtils::ChangeRenderMode(mazeWallMaterial, BlendMode::Fade);
  StandardShaderUtils::ChangeRenderMode(bridgeMaterial, BlendMode::Fade);
  canPlayerSeeThroughWall = true;
  // Only the visible parts go. The object itself has to stay active, since its Update runs the
  // countdown that restores the materials.
  pickup::HideOwnRenderer(gameObject());
  pickup::DestroyChildren(transform());
}

void BuffTransparentWall::Update() {
  pickup::Spin(transform(), rotateSpeed);
  if (!canPlayerSeeThroughWall) return;
  timerSeeThroughWall -= engine::Time::deltaTime();
  if (timerSeeThroughWall <= 0.f) End();
}

// A level switched off while its walls are faded would leave every later level of the theme
// see-through: the walls come back first.
void BuffTransparentWall::OnDisable() {
  if (canPlayerSeeThroughWall) End();
}

void BuffTransparentWall::End() {
  StandardShaderUtils::ChangeRenderMode(mazeWallMaterial, BlendMode::Opaque);
  StandardShaderUtils::ChangeRenderMode(bridgeMaterial, BlendMode::Opaque);
  // Clearing the flag before Destroy makes a following OnDisable skip End, so the restore is not
  // run twice.
  canPlayerSeeThroughWall = false;
  timerSeeThroughWall = durationSeeThroughWall;
  engine::Destroy(gameObject());
}

}  // namespace game
