/*
 * Switches a level's content between waiting, playing and off by activating groups of its direct
 * children, found by name. OnEnable prepares the waiting state, Update polls the static
 * doLevelStart request and starts the round once, and OnDisable turns groups off and drops a
 * pending request. The order inside InitializeLevel matters, since later steps read the player
 * position that an earlier one sets. The group switches go through SetChildrenActive.
 */
#include "game/levels/level_start.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector_math.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/levels_manager.h"
#include "game/levels/tutorial_levels.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr std::string_view kPartners = "Partners";
constexpr std::string_view kEnemies = "Enemies";
constexpr std::string_view kCoins = "Coins";
constexpr std::string_view kBuff = "Buff";
constexpr std::string_view kSpecialStructure = "MapSpecialStructure";
// The player's children: the two role models, and the spot they stand on at a round's end.
constexpr int kHiderModelChild = 0;
constexpr int kSeekerModelChild = 1;
// The highest child index used, so InitPlayerSkinOnLevelEnd needs a player with at least six
// children.
constexpr int kModelSpotEndChild = 5;

}  // namespace

ENGINE_COMPONENT(LevelStart) {
  t.field("playerSpawnPoint", &LevelStart::playerSpawnPoint)
      .field("pet", &LevelStart::pet)
      .field("player", &LevelStart::player);
}
ENGINE_STATICS(LevelStart);

void LevelStart::ResetStatics() { doLevelStart = false; }

void LevelStart::OnEnable() { InitializeLevel(); }

void LevelStart::Update() { CheckLevelStart(); }

void LevelStart::InitializeLevel() {
  // Set before the calls below, so that code reading the current level finds this one.
  LevelsManager::currentLevelStatic = &gameObject();
  LevelsManager::LevelRestart();
  Player::ActivateGameStarting();
  // Must precede the model, pet and coin steps: the models' spot is a child of the player, the pet
  // is moved to the player, and EnableGold does nothing unless the player stands on the spawn
  // point.
  PlacePlayerAtSpawnPoint();
  Player::doJump = false;
  InitPlayerSkinOnLevelEnd();
  LevelsManager::ActivateTurnOffTimer();
  HidersRemain::ActivateHideHidersStatus();
  DisablePartners();
  DisableEnemies();
  DisablePet();
  EnableGold();
  EnableSpecialStructure();
  EnableBuff();
  CameraFusion::UnlockSetUpCamera();
}

void LevelStart::CheckLevelStart() {
  // The request is static, so it is shared by all levels and served by whichever one updates first
  // after it is set.
  if (!doLevelStart) return;
  EnablePartners();
  EnableEnemies();
  // Asked a second time after InitializeLevel; if the player has already left the spawn point,
  // this changes nothing.
  EnableGold();
  EnablePet();
  EnableBuffButton();
  LevelsManager::ActivateResetTimer();
  doLevelStart = false;
}

void LevelStart::OnDisable() {
  DisableBuff();
  DisableSpecialStructure();
  DisableBuffButton();
  SetChildrenActive(kEnemies, false);
  SetChildrenActive(kPartners, false);
  // Drops a request not yet served, which would otherwise start the next level's round at once.
  doLevelStart = false;
}

void LevelStart::EnablePartners() {
  SetChildrenActive(kPartners, true);
  if (gameObject().name == kFirstTutorialLevel) Partner::isAction = true;
}

void LevelStart::DisablePartners() {
  // In the first tutorial level the partners stay visible while waiting, with isAction off until
  // EnablePartners turns it on. In other levels they are hidden and the flag is left alone.
  const bool tutorial = gameObject().name == kFirstTutorialLevel;
  SetChildrenActive(kPartners, tutorial);
  if (tutorial) Partner::isAction = false;
}

void LevelStart::EnableEnemies() { SetChildrenActive(kEnemies, true); }

void LevelStart::DisableEnemies() {
  const bool tutorial = gameObject().name == kSecondTutorialLevel;
  SetChildrenActive(kEnemies, tutorial);
  if (tutorial) Enemy::isAction = false;
}

void LevelStart::EnableGold() {
  if (!player || !playerSpawnPoint) return;
  // Compared approximately, so a tiny rounding difference in the position does not keep the coins
  // off.
  if (!engine::math::Approximately(player->transform().position(), playerSpawnPoint->transform().position())) {
    return;
  }
  // An exact match: a child whose name merely contains "Coins" is left alone.
  SetChildrenActive(kCoins, true, false, true);
}

void LevelStart::EnablePet() {
  if (!pet) return;
  // Moved before it is switched on, so the pet does not show up at its old place first.
  MovePetToPlayer();
  pet->SetActive(true);
}

void LevelStart::DisablePet() {
  if (!pet) return;
  MovePetToPlayer();
  pet->SetActive(false);
}

void LevelStart::EnableBuff() { SetChildrenActive(kBuff, true); }
void LevelStart::DisableBuff() { SetChildrenActive(kBuff, false, true); }
void LevelStart::EnableSpecialStructure() { SetChildrenActive(kSpecialStructure, true, true); }
void LevelStart::DisableSpecialStructure() { SetChildrenActive(kSpecialStructure, false, true); }

void LevelStart::EnableBuffButton() {
  // The button is a static of the UI and not a child of the level, so it may be unset and is
  // tested first.
  if (UIController::buffButtonStatic) UIController::buffButtonStatic->SetActive(true);
}

void LevelStart::DisableBuffButton() {
  if (UIController::buffButtonStatic) UIController::buffButtonStatic->SetActive(false);
}

void LevelStart::InitPlayerSkinOnLevelEnd() {
  if (!player) return;
  const engine::Transform& body = player->transform();
  // A player with five children or fewer has no end spot at index 5; the models then stay where
  // they are.
  if (body.childCount() <= kModelSpotEndChild) return;
  const engine::Vector3 spot = body.GetChild(kModelSpotEndChild)->position();
  body.GetChild(kSeekerModelChild)->SetPosition(spot);
  body.GetChild(kHiderModelChild)->SetPosition(spot);
}

void LevelStart::PlacePlayerAtSpawnPoint() {
  if (!player || !playerSpawnPoint) return;
  engine::Transform& body = player->transform();
  body.SetPosition(playerSpawnPoint->transform().position());
  body.SetRotation(playerSpawnPoint->transform().rotation());
}

void LevelStart::MovePetToPlayer() {
  // Uses pet unchecked; both callers return early when there is none.
  if (player) pet->transform().SetPosition(player->transform().position());
}

// Works in two passes, first collecting the matches and then switching them. The search ignores
// whether a child is active, so with `firstOnly` the first match in child order is taken even if
// it is already in the wanted state.
void LevelStart::SetChildrenActive(std::string_view word, bool on, bool firstOnly, bool exactly) {
  // Handles: switching one child runs code that may change the others.
  std::vector<engine::Ref<engine::GameObject>> targets;
  for (engine::Transform* child : transform().children()) {
    const std::string& name = child->gameObject().name;
    // The conditional gives the reason to skip. For "Buff", a child "Buff 2" is taken by the
    // substring test but skipped when `exactly` is set.
    if (exactly ? name != word : name.find(word) == std::string::npos) continue;
    targets.emplace_back(&child->gameObject());
    if (firstOnly) break;
  }
  for (const engine::Ref<engine::GameObject>& target : targets) {
    // Tested again because a handle may have become empty while an earlier child was being
    // switched.
    if (target) target->SetActive(on);
  }
}

}  // namespace game
