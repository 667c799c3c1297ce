/*
 * Takes the player from the menu to a role. StartPlaying compares the current level's name with
 * the two tutorial names: a match unlocks a fixed role at once, anything else shows the selection
 * screen, and the menu is hidden in both cases. On that screen a pick runs through a
 * rewarded-advertisement callback and a skip through a random draw. Each of these paths ends in
 * one Player unlock followed by hiding roleSelectionUI.
 */
#include "game/levels/ui_role_selection.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "game/levels/levels_manager.h"
#include "game/levels/tutorial_levels.h"
#include "game/meta/children_by_name.h"
#include "game/meta/screen_services.h"
#include "game/player/player.h"

namespace game {
namespace {


void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

ENGINE_COMPONENT(ButtonStartPlaying) {
  t.field("roleSelectionUI", &ButtonStartPlaying::roleSelectionUI)
      .field("mainMenuUI", &ButtonStartPlaying::mainMenuUI)
      .method("StartPlaying", &ButtonStartPlaying::StartPlaying);
}
ENGINE_COMPONENT(UIRoleSelection) { t.field("skipDuration", &UIRoleSelection::skipDuration); }
ENGINE_COMPONENT(ButtonSelectRole) {
  t.field("roleSelectionUI", &ButtonSelectRole::roleSelectionUI)
      .method("ButtonHiderOnClick", &ButtonSelectRole::ButtonHiderOnClick)
      .method("ButtonSeekerOnClick", &ButtonSelectRole::ButtonSeekerOnClick)
      .method("ButtonRejectOnClick", &ButtonSelectRole::ButtonRejectOnClick);
}

void ButtonStartPlaying::StartPlaying() {
  PlayButtonSound();
  // Without a current level the name stays empty, matches neither tutorial and leads to the
  // selection screen.
  const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
  // Exact names: "LEVEL 10" and up begin like "LEVEL 1" and still offer the choice.
  const std::string name = level ? level->name : std::string();
  if (name == kFirstTutorialLevel) {
    Player::UnlockMakePlayerSeeker();
  } else if (name == kSecondTutorialLevel) {
    Player::UnlockMakePlayerHider();
  } else {
    SetShown(roleSelectionUI, true);
  }
  SetShown(mainMenuUI, false);
}

void UIRoleSelection::OnEnable() { DelayedButtons::Open(transform(), skipTimer); }

void UIRoleSelection::Update() { DelayedButtons::Tick(transform(), skipTimer, skipDuration); }

void ButtonSelectRole::ButtonHiderOnClick() {
  PlayButtonSound();
  // The grant may arrive after this call has returned, so the callback keeps a handle and tests
  // it. If the component is gone by then, no role is unlocked.
  const engine::Ref<ButtonSelectRole> self(this);
  GrantAfterRewardedAd(kHiderPlacement, [self] {
    if (self) self->ChooseHiderRole(0);
  });
}

void ButtonSelectRole::ButtonSeekerOnClick() {
  PlayButtonSound();
  const engine::Ref<ButtonSelectRole> self(this);
  GrantAfterRewardedAd(kSeekerPlacement, [self] {
    if (self) self->ChooseSeekerRole(0);
  });
}

void ButtonSelectRole::ButtonRejectOnClick() {
  PlayButtonSound();
  ChooseByDraw(engine::Random::Range(-1.f, 1.f));
}

void ButtonSelectRole::ChooseByDraw(float draw) {
  // Zero belongs to the hider: draws of -0.4 and 0 give the hider, 0.25 the seeker. Taking the
  // draw as a parameter keeps the rule separate from the random source.
  draw <= 0.f ? Player::UnlockMakePlayerHider() : Player::UnlockMakePlayerSeeker();
  SetShown(roleSelectionUI, false);
}

void ButtonSelectRole::ChooseHiderRole(int /*adResult*/) {
  Player::UnlockMakePlayerHider();
  SetShown(roleSelectionUI, false);
}

void ButtonSelectRole::ChooseSeekerRole(int /*adResult*/) {
  Player::UnlockMakePlayerSeeker();
  SetShown(roleSelectionUI, false);
}

}  // namespace game
