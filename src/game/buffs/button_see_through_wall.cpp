/*
 * Carries out the see-through-walls offer from tap to end. OnEnable works out the current level's
 * theme and stores its wall material in a static, which Grant fades and End makes opaque again.
 * Grant also sets the player's effect and raises canJustSeeThroughWall; Update turns that flag
 * into a timer display and counts the button's own timer down to End. Disabling the button during
 * the effect ends it too, so the shared material does not stay faded.
 */
#include "game/buffs/button_see_through_wall.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/material_library.h"
#include "engine/ui/button.h"
#include "game/buffs/buff_manager.h"
#include "game/buffs/standard_shader_utils.h"
#include "game/levels/levels_manager.h"
#include "game/player/player.h"
#include "game/services/ingame_ad_manager.h"

namespace game {

using BlendMode = StandardShaderUtils::BlendMode;

ENGINE_COMPONENT(ButtonSeeThroughWall) {
  const std::function<std::string(engine::MaterialPtr&, const nlohmann::json&)> material(&engine::ReadMaterialField);
  t.customField("mazeWallMaterialTheme0", &ButtonSeeThroughWall::mazeWallMaterialTheme0, material)
      .customField("mazeWallMaterialTheme1", &ButtonSeeThroughWall::mazeWallMaterialTheme1, material)
      .customField("mazeWallMaterialTheme2", &ButtonSeeThroughWall::mazeWallMaterialTheme2, material)
      .customField("mazeWallMaterialTheme3", &ButtonSeeThroughWall::mazeWallMaterialTheme3, material)
      .customField("mazeWallMaterialTheme4", &ButtonSeeThroughWall::mazeWallMaterialTheme4, material)
      .customField("mazeWallMaterialTheme5", &ButtonSeeThroughWall::mazeWallMaterialTheme5, material)
      .field("durationSeeThroughWall", &ButtonSeeThroughWall::durationSeeThroughWall)
      .field("adImage", &ButtonSeeThroughWall::adImage)
      .method("MakePlayerSeeThroughWall", &ButtonSeeThroughWall::MakePlayerSeeThroughWall);
}
ENGINE_STATICS(ButtonSeeThroughWall);

void ButtonSeeThroughWall::ResetStatics() {
  mazeWallMaterialStatic = nullptr;
  canJustSeeThroughWall = false;
}

// The order is the theme number, because OnEnable uses the theme as the index: "THEME 2" picks
// mazeWallMaterialTheme2. A new theme needs a slot here as well as a higher kThemeCount.
std::array<engine::MaterialPtr*, kThemeCount> ButtonSeeThroughWall::ThemeSlots() {
  return {&mazeWallMaterialTheme0, &mazeWallMaterialTheme1, &mazeWallMaterialTheme2,
          &mazeWallMaterialTheme3, &mazeWallMaterialTheme4, &mazeWallMaterialTheme5};
}

void ButtonSeeThroughWall::OnEnable() {
  if (engine::GameObject* mark = adImage.get()) mark->SetActive(IngameAdManager::SeeThroughUsedBefore());
  timerSeeThroughWall = durationSeeThroughWall;
  const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
  const std::optional<int> theme = level ? ThemeOfLevel(*level) : std::nullopt;
  // ThemeOfLevel yields only 0 to kThemeCount - 1, so past this point the index below is within
  // the array.
  if (!theme) return;
  // The slot is taken by reference, so a material found by name is kept in the field and later
  // enables with this theme need no lookup.
  engine::MaterialPtr& slot = *ThemeSlots()[static_cast<size_t>(*theme)];
  // The levels are built after the HUD is read, so their materials are looked up here.
  if (!slot) slot = SharedMaterial(ThemeWallMaterialName(*theme));
  mazeWallMaterialStatic = slot;
}

void ButtonSeeThroughWall::MakePlayerSeeThroughWall() {
  // The reward can arrive after the button is destroyed; the Ref then gives null and the grant is
  // dropped.
  engine::Ref<ButtonSeeThroughWall> self(this);
  request_.Tap(IngameAdManager::SeeThroughUsedBefore(), kPlacement, [self] {
    if (ButtonSeeThroughWall* button = self.get()) button->Grant();
  });
}

void ButtonSeeThroughWall::Grant() {
  // End restores whatever mazeWallMaterialStatic holds at that time, so the static must keep the
  // same material while the effect runs.
  StandardShaderUtils::ChangeRenderMode(mazeWallMaterialStatic, BlendMode::Fade);
  Player::SeeThroughWall();
  SetInteractable(false);
  engine::Time::SetTimeScale(1.f);
  canJustSeeThroughWall = true;
  IngameAdManager::MarkSeeThroughUsed();
}

void ButtonSeeThroughWall::Update() {
  request_.Update();
  if (!Player::canSeeThroughWall) return;
  if (canJustSeeThroughWall) {
    // The display gets the same duration as the button's timer but counts on its own; it changes
    // no materials, so the walls come back only through End.
    BuffManager::InitBuff(BuffManager::BuffType::SEETHROUGHWALL, durationSeeThroughWall);
    canJustSeeThroughWall = false;
  }
  timerSeeThroughWall -= engine::Time::deltaTime();
  if (timerSeeThroughWall <= 0.f) End();
}

void ButtonSeeThroughWall::OnDisable() {
  if (Player::canSeeThroughWall) End();
}

void ButtonSeeThroughWall::End() {
  Player::EndSeeThroughWall();
  StandardShaderUtils::ChangeRenderMode(mazeWallMaterialStatic, BlendMode::Opaque);
  // The timer is refilled here as well as in OnEnable, so the next grant starts from the full
  // duration.
  timerSeeThroughWall = durationSeeThroughWall;
  SetInteractable(true);
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void ButtonSeeThroughWall::SetInteractable(bool on) {
  if (auto* button = GetComponent<engine::Button>()) button->interactable = on;
}

}  // namespace game
