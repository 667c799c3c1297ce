/*
 * Runs the lucky wheel's buttons around one shared moment, LevelsManager::luckyWheelUnlockTime. A
 * free spin moves that moment ahead and stores it, and the free-spin button and the menu's ready
 * mark compare the clock with it every frame. A spin earned by an advertisement goes straight to
 * SpinLuckyWheel and leaves the cooldown alone. The wheel screen also turns its picture set-ups on
 * and off with itself.
 */
#include "game/meta/rewards/button_lucky_wheel.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"
#include "game/levels/levels_manager.h"
#include "game/meta/rewards/spin_lucky_wheel.h"
#include "game/meta/screen_services.h"
#include "game/store/store_items.h"

namespace game {
namespace {

// Changes the value in memory and the stored one together; the buttons compare with the one in
// memory, so they follow at once.
void SetUnlockTime(const engine::DateTime& moment) {
  LevelsManager::luckyWheelUnlockTime = moment;
  // Kept at once, so ending the app does not give the free spin back.
  StoredPrefs::Write(Keys::LuckyWheelUnlockTime, moment.ToRoundTripString());
  StoredPrefs::Save();
}

}  // namespace

ENGINE_COMPONENT(ButtonLuckyWheel) {
  t.field("luckyWheelUI", &ButtonLuckyWheel::luckyWheelUI)
      .field("buttonStartSpinFree", &ButtonLuckyWheel::buttonStartSpinFree)
      .field("buttonStartSpinFreeLockTime", &ButtonLuckyWheel::buttonStartSpinFreeLockTime)
      .method("OpenLuckyWheel", &ButtonLuckyWheel::OpenLuckyWheel)
      .method("StartSpinning", &ButtonLuckyWheel::StartSpinning)
      .method("StartSpinningByAds", &ButtonLuckyWheel::StartSpinningByAds)
      .method("UnlockButton", &ButtonLuckyWheel::UnlockButton)
      .method("BackToMainMenu", &ButtonLuckyWheel::BackToMainMenu);
}
ENGINE_COMPONENT(ButtonStartSpinFree) {
  t.field("buttonText", &ButtonStartSpinFree::buttonText)
      .field("spinTimer", &ButtonStartSpinFree::spinTimer)
      .field("timer", &ButtonStartSpinFree::timer);
}
ENGINE_COMPONENT(UIButtonLuckyWheel) { t.field("readyWarning", &UIButtonLuckyWheel::readyWarning); }
ENGINE_COMPONENT(UILuckyWheel) {
  t.field("petModelRT", &UILuckyWheel::petModelRT).field("hiderModelRT", &UILuckyWheel::hiderModelRT);
}

void ButtonLuckyWheel::OpenLuckyWheel() {
  PlayButtonSound();
  SetShown(luckyWheelUI.get(), true);
}

void ButtonLuckyWheel::BackToMainMenu() {
  PlayButtonSound();
  SetShown(luckyWheelUI.get(), false);
}

void ButtonLuckyWheel::StartSpinning() {
  PlayButtonSound();
  // A free spin only once the cooldown is over, even if a tap reaches a button not yet greyed.
  if (engine::DateTime::Now() < LevelsManager::luckyWheelUnlockTime) return;
  SpinLuckyWheel::StartSpinning();
  // The lock time is in minutes and AddSeconds takes seconds: 240 minutes become 14400 seconds
  // from now.
  SetUnlockTime(engine::DateTime::Now().AddSeconds(buttonStartSpinFreeLockTime * 60.0));
}

void ButtonLuckyWheel::StartSpinningByAds() {
  PlayButtonSound();
  const engine::Ref<ButtonLuckyWheel> self(this);
  // The Ref is checked when the callback runs, so no spin starts if this button is gone by then.
  GrantAfterRewardedAd(kSpinByAdPlacement, [self] {
    if (self) self->StartSpinningByAdsReal(0);
  });
}

void ButtonLuckyWheel::StartSpinningByAdsReal(int /*adResult*/) { SpinLuckyWheel::StartSpinning(); }

void ButtonLuckyWheel::UnlockButton() {
  PlayButtonSound();
  // Moving the unlock moment to now ends the cooldown, and storing it keeps it ended after a
  // restart.
  SetUnlockTime(engine::DateTime::Now());
}

std::string CooldownText(const engine::DateTime& now, const engine::DateTime& unlock) {
  // Expects `unlock` not to be before `now`; Update calls it only while cooling down. Whole
  // minutes are cut, not rounded: 3 hours 59 minutes 59 seconds read "03H : 59M", and the last
  // minute reads "00H : 00M" while the button is still locked. A wait of 25 hours reads "01H :
  // 00M".
  const int64_t minutes = (unlock.unixTicks() - now.unixTicks()) / (engine::DateTime::kTicksPerSecond * 60);
  const int hours = static_cast<int>((minutes / 60) % 24);
  const int minutesInHour = static_cast<int>(minutes % 60);
  char text[32];
  std::snprintf(text, sizeof text, "%02dH : %02dM", hours, minutesInHour);
  return text;
}

void ButtonStartSpinFree::Update() {
  const engine::DateTime now = engine::DateTime::Now();
  // The same test as in StartSpinning, so the button is greyed exactly while a free spin would be
  // refused.
  const bool coolingDown = now < LevelsManager::luckyWheelUnlockTime;
  SetShown(spinTimer.get(), coolingDown);
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = !coolingDown;
  if (coolingDown && timer) {
    std::string text = CooldownText(now, LevelsManager::luckyWheelUnlockTime);
    // The text stays the same for a minute at a time, so it is written only when it differs.
    if (timer->text != text) timer->text = std::move(text);
  }
}

void UIButtonLuckyWheel::Update() {
  // The exact opposite of the button's cooling-down test, so at the unlock moment itself the mark
  // shows and the button is clickable.
  SetShown(readyWarning.get(), engine::DateTime::Now() >= LevelsManager::luckyWheelUnlockTime);
}

void UILuckyWheel::OnEnable() {
  SetShown(petModelRT.get(), true);
  SetShown(hiderModelRT.get(), true);
}

void UILuckyWheel::OnDisable() {
  SetShown(petModelRT.get(), false);
  SetShown(hiderModelRT.get(), false);
}

}  // namespace game
