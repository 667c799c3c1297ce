/*
 * Carries out the power-up offer from tap to end. A tap goes through the offer request, which
 * calls Grant at once or after the advertisement; Grant changes the player and raises
 * isJustPowerdUp, and the next Update turns that flag into a timer display. The effect has no
 * countdown here: Update ends it once hasPlayerCaughtHead is set, and OnDisable ends it if the
 * button goes first.
 */
#include "game/buffs/button_power_up.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "game/buffs/buff_manager.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/player/player.h"
#include "game/services/ingame_ad_manager.h"

namespace game {

ENGINE_COMPONENT(ButtonPowerUp) {
  t.field("durationPowerUp", &ButtonPowerUp::durationPowerUp)
      .field("growthScale", &ButtonPowerUp::growthScale)
      .field("player", &ButtonPowerUp::player)
      .field("adImage", &ButtonPowerUp::adImage)
      .method("MakePlayerPowerUp", &ButtonPowerUp::MakePlayerPowerUp);
}
ENGINE_STATICS(ButtonPowerUp);

void ButtonPowerUp::ResetStatics() {
  hasPlayerCaughtHead = false;
  isJustPowerdUp = false;
}

void ButtonPowerUp::OnEnable() {
  if (engine::GameObject* mark = adImage.get()) mark->SetActive(IngameAdManager::PowerUpUsedBefore());
  isJustPowerdUp = false;
  timerPowerUp = 0.f;
  hasPlayerCaughtHead = false;
  growthVector = engine::Vector3(growthScale);
  shrinkVector = engine::Vector3(1.f);
}

void ButtonPowerUp::MakePlayerPowerUp() {
  // The callback may run after the button is gone, so it holds a Ref and grants nothing when that
  // comes back null.
  engine::Ref<ButtonPowerUp> self(this);
  request_.Tap(IngameAdManager::PowerUpUsedBefore(), kPlacement, [self] {
    if (ButtonPowerUp* button = self.get()) button->Grant();
  });
}

void ButtonPowerUp::Grant() {
  engine::GameObject* hider = player.get();
  if (LevelsManager::isPlayerHider && hider) {
    hider->transform().SetLocalScale(engine::Vector3(growthScale));
    LevelManager::CatchTarget(*hider);
  }
  Player::PowerUp();
  SetInteractable(false);
  // The tap set the time scale to 0 before calling the grant; without this line the round would
  // stay paused.
  engine::Time::SetTimeScale(1.f);
  isJustPowerdUp = true;
  IngameAdManager::MarkPowerUpUsed();
}

void ButtonPowerUp::Update() {
  request_.Update();
  if (!Player::isPoweredUp) return;
  if (isJustPowerdUp) {
    BuffManager::InitBuff(BuffManager::BuffType::POWERUP, durationPowerUp);
    isJustPowerdUp = false;
  }
  if (hasPlayerCaughtHead) End();
}

void ButtonPowerUp::OnDisable() {
  if (Player::isPoweredUp) End();
}

void ButtonPowerUp::End() {
  engine::GameObject* hider = player.get();
  if (LevelsManager::isPlayerHider && hider) {
    hider->transform().SetLocalScale(shrinkVector);
    // A target already among the free ones is not freed a second time.
    if (!LevelManager::DoBelongToFreeTarget(*hider)) LevelManager::FreeTarget(*hider);
  }
  timerPowerUp = 0.f;
  Player::EndPowerUp();
  SetInteractable(true);
  // End also runs from OnDisable, where the object may already be switched off itself; the test
  // avoids switching it off again.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void ButtonPowerUp::SetInteractable(bool on) {
  if (auto* button = GetComponent<engine::Button>()) button->interactable = on;
}

}  // namespace game
