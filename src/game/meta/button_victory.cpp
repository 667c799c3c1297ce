/*
 * Pays out a won round and moves the player on. The plain buttons pay at once and then request an
 * interstitial; the multiplied ones pay from a rewarded-advertisement callback, which checks a
 * handle to this component first. Normal rounds end in CloseAndArmNextLevel, which returns to the
 * menu, and bonus rounds in LeaveBonusLevel, which loads the gameplay scene. Gold goes through
 * AddGold in the first case and BonusLevelManager in the second.
 */
#include "game/meta/button_victory.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/core/enums.h"
#include "game/core/loading_manager.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_buttons.h"
#include "game/meta/reward_multiplier.h"
#include "game/meta/round_exit.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

void Hide(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(false);
}

}  // namespace

ENGINE_COMPONENT(ButtonVictory) {
  t.field("victoryUI", &ButtonVictory::victoryUI)
      .method("TakeOriginalGolds", &ButtonVictory::TakeOriginalGolds)
      .method("TakeMultipliedGolds", &ButtonVictory::TakeMultipliedGolds)
      .method("TakeOriginalGoldsBonus", &ButtonVictory::TakeOriginalGoldsBonus)
      .method("TakeMultipliedGoldsBonus", &ButtonVictory::TakeMultipliedGoldsBonus);
}
ENGINE_COMPONENT(ButtonVictoryBonus) {}

void ButtonVictory::TakeOriginalGolds() {
  PlayButtonSound();
  CloseAndArmNextLevel();  // first, so the menu's wallet counts the reward up
  AddGold(MinGoldReward());
  ShowInterstitial(kAfterVictoryPlacement);
  Hide(UIController::maskStatic);
}

void ButtonVictory::TakeMultipliedGolds() {
  PlayButtonSound();
  const engine::Ref<ButtonVictory> self(this);
  GrantAfterRewardedAd(kMultiplyPlacement, [self] {
    if (self) self->TakeMultipliedGoldsReal(0);
  });
}

void ButtonVictory::TakeMultipliedGoldsReal(int /*adResult*/) {
  // Worked out before the screen closes, so that closing it cannot affect the reward or the
  // coefficient. A plain reward of 50 with a coefficient of 3 pays 150.
  const int reward = MinGoldReward() * RewardMultiplier::multiplyCoefficientStatic;
  CloseAndArmNextLevel();
  AddGold(reward);
  Hide(UIController::maskStatic);
}

// Shared by the plain and the multiplied reward, so both arm the next level in the same way. The
// gold is left to the caller, which adds it after this returns.
void ButtonVictory::CloseAndArmNextLevel() {
  Hide(victoryUI);
  NextButton::RequestNextLevel();
  if (UIController::mainMenuUIStatic) UIController::mainMenuUIStatic->SetActive(true);
}

void ButtonVictory::TakeOriginalGoldsBonus() {
  PlayButtonSound();
  BonusLevelManager::UpdateGold(BonusLevelManager::goldCollected);
  Hide(victoryUI);
  ShowInterstitial(kAfterBonusPlacement);
  LeaveBonusLevel();
}

void ButtonVictory::TakeMultipliedGoldsBonus() {
  PlayButtonSound();
  const engine::Ref<ButtonVictory> self(this);
  GrantAfterRewardedAd(kMultiplyBonusPlacement, [self] {
    if (self) self->TakeMultipliedGoldsBonusReal(0);
  });
}

void ButtonVictory::TakeMultipliedGoldsBonusReal(int /*adResult*/) {
  // The product is taken when the callback runs, so the coefficient at that moment counts, not the
  // one at the click.
  BonusLevelManager::UpdateGold(BonusLevelManager::goldCollected * RewardMultiplier::multiplyCoefficientStatic);
  LeaveBonusLevel();
  Hide(victoryUI);
}

// Hides the whole interface object before asking for the gameplay scene. Without a loading manager
// no scene is requested, but the visit is still recorded.
void ButtonVictory::LeaveBonusLevel() {
  if (UIController::instance) UIController::instance->gameObject().SetActive(false);
  if (LoadingManager* loading = LoadingManager::Instance()) loading->LoadScene(SCENE_INDEX::Gameplay, {}, false);
  // Written only while it still reads 0, so later bonus runs do not store it again.
  if (StoredPrefs::Read(Keys::HadPlayerPlayedBackroomOnce) == 0) {
    StoredPrefs::Write(Keys::HadPlayerPlayedBackroomOnce, 1);
  }
}

}  // namespace game
