/*
 * Runs the bonus-level offer: what it shows on opening, its delayed skip buttons, and the choice
 * between playing and declining. One stored value decides both the picture shown and whether play
 * starts directly or goes through GrantAfterRewardedAd. Either way play ends in
 * PlayBackroomLevelReal, which hides the current UI and loads the bonus scene.
 */
#include "game/bonus/backroom_offer_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "game/core/enums.h"
#include "game/core/loading_manager.h"
#include "game/core/stored_prefs.h"
#include "game/levels/levels_manager.h"
#include "game/meta/children_by_name.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// An unset or expired reference is skipped, so callers need no check of their own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

ENGINE_COMPONENT(BackroomOfferUI) {
  t.field("skipDuration", &BackroomOfferUI::skipDuration)
      .field("backroomIllustration", &BackroomOfferUI::backroomIllustration)
      .field("adsWarning", &BackroomOfferUI::adsWarning);
}
ENGINE_COMPONENT(ButtonBackroom) {
  t.field("backRoomOfferUI", &ButtonBackroom::backRoomOfferUI)
      .method("PlayBackroomLevel", &ButtonBackroom::PlayBackroomLevel)
      .method("PlayBackroomLevelReal", &ButtonBackroom::PlayBackroomLevelReal)
      .method("DoNotPlayBackroomLevel", &ButtonBackroom::DoNotPlayBackroomLevel);
}

// The stored value is read on each opening, so the offer follows a change made since the last one.
// Exactly one of the two objects is shown.
void BackroomOfferUI::OnEnable() {
  hadPlayerPlayedBackroomOnce = StoredPrefs::Read(Keys::HadPlayerPlayedBackroomOnce);
  const bool played = hadPlayerPlayedBackroomOnce != 0;
  SetShown(backroomIllustration, !played);
  SetShown(adsWarning, played);
  DelayedButtons::Open(transform(), skipTimer);
}

// Uses the same skipTimer that OnEnable handed to Open.
void BackroomOfferUI::Update() { DelayedButtons::Tick(transform(), skipTimer, skipDuration); }

void ButtonBackroom::PlayBackroomLevel() {
  if (StoredPrefs::Read(Keys::HadPlayerPlayedBackroomOnce) == 0) {
    PlayBackroomLevelReal();
    return;
  }
  // The reward callback may come after the button is destroyed, so it holds a Ref and checks it
  // instead of capturing `this`.
  const engine::Ref<ButtonBackroom> self(this);
  GrantAfterRewardedAd(kPlayPlacement, [self] {
    if (self) self->PlayBackroomLevelReal();
  });
}

void ButtonBackroom::PlayBackroomLevelReal() {
  PlayButtonSound();
  if (UIController::instance) UIController::instance->gameObject().SetActive(false);
  SetShown(backRoomOfferUI, false);
  if (LoadingManager* loading = LoadingManager::Instance()) {
    loading->LoadScene(SCENE_INDEX::Bonus);
  } else {
    engine::log::Error("ButtonBackroom: no loading manager; the bonus level is not loaded");
  }
}

// Stays in the current scene: the level is restarted and reset through LevelsManager before the
// main menu is shown and the mask hidden.
void ButtonBackroom::DoNotPlayBackroomLevel() {
  PlayButtonSound();
  SetShown(backRoomOfferUI, false);
  LevelsManager::LevelRestart();
  LevelsManager::ActivateResetLevelManager();
  LevelsManager::ActivateResetLevel();
  SetShown(UIController::mainMenuUIStatic, true);
  SetShown(UIController::maskStatic, false);
}

}  // namespace game
