/*
 * Decides what follows a lost round. A revive stops time, asks for the advertisement and, once
 * granted, raises a static request flag, closes the screen and lets time run again. Giving up and
 * the countdown's end both go through LeaveLostRound, which closes the screen, requests a restart
 * and brings back the menu. The countdown lives in ReviveSlider and starts full whenever its
 * object is enabled.
 */
#include "game/meta/button_defeated.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/levels/level_buttons.h"
#include "game/meta/round_exit.h"
#include "game/meta/screen_services.h"

namespace game {

ENGINE_COMPONENT(ButtonDefeated) {
  t.field("defeatedUI", &ButtonDefeated::defeatedUI)
      .method("DoRevive", &ButtonDefeated::DoRevive)
      .method("DoNotRevive", &ButtonDefeated::DoNotRevive);
}
ENGINE_COMPONENT(ReviveSlider) {
  t.field("defeatedUI", &ReviveSlider::defeatedUI).field("reviveWaitDuration", &ReviveSlider::reviveWaitDuration);
}
ENGINE_STATICS(ButtonDefeated);

void ButtonDefeated::ResetStatics() { didPlayerWatchAdsToReviveInvisible = false; }

void ButtonDefeated::OnEnable() {
  HideBanner();
  // Cleared on opening so that a request left from an earlier defeat cannot revive the player in
  // this one.
  didPlayerWatchAdsToReviveInvisible = false;
}

void ButtonDefeated::DoRevive() {
  PlayButtonSound();
  // The round stands still, the countdown bar with it, until the revive is granted or refused.
  engine::Time::SetTimeScale(0.f);
  const engine::Ref<ButtonDefeated> self(this);
  GrantAfterRewardedAd(kRevivePlacement, [self] {
    if (self) self->DoReviveReal(0);
  });
}

void ButtonDefeated::DoReviveReal(int /*adResult*/) {
  didPlayerWatchAdsToReviveInvisible = true;
  if (defeatedUI) defeatedUI->SetActive(false);
  engine::Time::SetTimeScale(1.f);
  // OnEnable hid the banner for this screen; play resumes with it back if advertisements are
  // enabled.
  if (GameManager::EnableAds()) ShowBanner();
}

void ButtonDefeated::DoNotRevive() {
  // A revive that was asked for but not granted can leave the scale at 0, so it is restored before
  // leaving.
  engine::Time::SetTimeScale(1.f);
  PlayButtonSound();
  LeaveLostRound(defeatedUI);
  ShowInterstitial(kAfterDefeatPlacement);
}

void LeaveLostRound(const engine::Ref<engine::GameObject>& defeatedUI) {
  if (defeatedUI) defeatedUI->SetActive(false);
  RestartButton::RequestRestart();
  ShowMainMenuHideMask();
}

void ReviveSlider::OnEnable() {
  reviveSlider = GetComponent<engine::Slider>();
  reviveTimer = reviveWaitDuration;
  if (engine::Slider* slider = reviveSlider.get()) slider->SetValue(reviveWaitDuration);
}

void ReviveSlider::Update() {
  if (reviveTimer > 0.f) {
    reviveTimer -= engine::Time::deltaTime();
    if (engine::Slider* slider = reviveSlider.get()) slider->SetValue(reviveTimer);
  }
  // Tested again after the subtraction, so the frame that crosses zero also leaves: 0.01 s left
  // minus a 0.02 s frame gives -0.01 and falls through.
  if (reviveTimer > 0.f) return;
  // Running out is giving up, without the sound or the interstitial.
  reviveTimer = reviveWaitDuration;
  LeaveLostRound(defeatedUI);
}

}  // namespace game
