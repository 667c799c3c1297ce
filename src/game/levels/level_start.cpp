#include "game/levels/level_start.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/player/player.h"

namespace game {
namespace {

constexpr std::string_view kPartners = "Partners";
constexpr std::string_view kEnemies = "Enemies";
constexpr std::string_view kBuff = "Buff";
constexpr std::string_view kSpecialStructure = "MapSpecialStructure";
// The tutorial levels show one group of characters idle while the player waits.
constexpr std::string_view kHidersTutorial = "LEVEL 1";
constexpr std::string_view kSeekersTutorial = "LEVEL 2";

}  // namespace

ENGINE_COMPONENT(LevelStart) {}
ENGINE_STATICS(LevelStart);

void LevelStart::ResetStatics() { doLevelStart = false; }

void LevelStart::OnEnable() { InitializeLevel(); }

void LevelStart::Update() { CheckLevelStart(); }

void LevelStart::InitializeLevel() {
  LevelsManager::currentLevelStatic = &gameObject();
  LevelsManager::LevelRestart();
  Player::ActivateGameStarting();
  Player::doJump = false;
  LevelsManager::ActivateTurnOffTimer();
  DisablePartners();
  DisableEnemies();
  EnableSpecialStructure();
  EnableBuff();
}

void LevelStart::CheckLevelStart() {
  if (!doLevelStart) return;
  EnablePartners();
  EnableEnemies();
  LevelsManager::ActivateResetTimer();
  doLevelStart = false;
}

void LevelStart::OnDisable() {
  DisableBuff();
  DisableSpecialStructure();
  SetChildrenActive(kEnemies, false);
  SetChildrenActive(kPartners, false);
  doLevelStart = false;
}

void LevelStart::EnablePartners() { SetChildrenActive(kPartners, true); }

void LevelStart::DisablePartners() {
  SetChildrenActive(kPartners, gameObject().name == kHidersTutorial);
}

void LevelStart::EnableEnemies() { SetChildrenActive(kEnemies, true); }

void LevelStart::DisableEnemies() {
  const bool tutorial = gameObject().name == kSeekersTutorial;
  SetChildrenActive(kEnemies, tutorial);
  if (tutorial) Enemy::isAction = false;
}

void LevelStart::EnableBuff() { SetChildrenActive(kBuff, true); }
void LevelStart::DisableBuff() { SetChildrenActive(kBuff, false, true); }
void LevelStart::EnableSpecialStructure() { SetChildrenActive(kSpecialStructure, true, true); }
void LevelStart::DisableSpecialStructure() { SetChildrenActive(kSpecialStructure, false, true); }

void LevelStart::SetChildrenActive(std::string_view word, bool on, bool firstOnly) {
  std::vector<engine::Ref<engine::GameObject>> targets;
  for (engine::Transform* child : transform().children()) {
    if (child->gameObject().name.find(word) == std::string::npos) continue;
    targets.emplace_back(&child->gameObject());
    if (firstOnly) break;
  }
  for (const engine::Ref<engine::GameObject>& target : targets) {
    if (target) target->SetActive(on);
  }
}

}  // namespace game
