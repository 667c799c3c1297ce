#pragma once
// The seeking player's in-round offer: every wall of the level's theme fades for
// `durationSeeThroughWall` seconds, with a timer display. The first use is free, later ones
// (also after a restart) cost a rewarded advertisement. Once used, the button stays hidden for
// the rest of the round.
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "game/buffs/offer_request.h"
#include "game/buffs/theme_materials.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ButtonSeeThroughWall : public engine::Component {
 public:
  static constexpr const char* kPlacement = "KLV_button_see_through_wall";

  // Editor values: the wall material of each level theme. Left empty, a theme's slot takes the
  // shared material its wall prefab defines ("MazeWallTheme<n>").
  engine::MaterialPtr mazeWallMaterialTheme0, mazeWallMaterialTheme1, mazeWallMaterialTheme2,
      mazeWallMaterialTheme3, mazeWallMaterialTheme4, mazeWallMaterialTheme5;
  float durationSeeThroughWall = 5.f;
  float timerSeeThroughWall = 0.f;
  engine::Ref<engine::GameObject> adImage;

  // The wall material of the current level's theme; a level without a theme name keeps the
  // one before.
  inline static engine::MaterialPtr mazeWallMaterialStatic;
  // A grant still waits for its timer display.
  inline static bool canJustSeeThroughWall = false;

  static void PopUpSeeThroughWallTimer() { canJustSeeThroughWall = true; }

  // The tap.
  void MakePlayerSeeThroughWall();
  // What the offer gives; the advertisement test screen gives the same.
  void Grant();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void ResetStatics();

 private:
  std::array<engine::MaterialPtr*, kThemeCount> ThemeSlots();
  void End();
  void SetInteractable(bool on);
  OfferRequest request_;
};

}  // namespace game
