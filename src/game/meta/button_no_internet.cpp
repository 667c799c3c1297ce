/*
 * Shows or hides the no-internet overlay and animates its waiting text. The animation has no step
 * counter: the text now displayed is the state, and each step compares it with the three strings
 * to find the next.
 */
#include "game/meta/button_no_internet.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace game {

ENGINE_COMPONENT(ButtonNoInternet) {
  t.field("noInternetUI", &ButtonNoInternet::noInternetUI)
      .method("OpenNoInternetUI", &ButtonNoInternet::OpenNoInternetUI)
      .method("CloseNoInternetUI", &ButtonNoInternet::CloseNoInternetUI)
      .method("GoToWifiSettings", &ButtonNoInternet::GoToWifiSettings);
}
ENGINE_COMPONENT(WaitingForInternet) {
  t.field("oneDot", &WaitingForInternet::oneDot)
      .field("twoDot", &WaitingForInternet::twoDot)
      .field("threeDot", &WaitingForInternet::threeDot)
      .field("timeDistance", &WaitingForInternet::timeDistance);
}

void ButtonNoInternet::OpenNoInternetUI() {
  if (noInternetUI) noInternetUI->SetActive(true);
}

void ButtonNoInternet::CloseNoInternetUI() {
  if (noInternetUI) noInternetUI->SetActive(false);
}

void ButtonNoInternet::GoToWifiSettings() { CloseNoInternetUI(); }

void WaitingForInternet::OnEnable() {
  currentText = GetComponent<engine::Text>();
  if (engine::Text* text = currentText.get()) text->text = oneDot;
  resetTimer = 0.f;
}

void WaitingForInternet::Update() {
  resetTimer += engine::Time::deltaTime();
  // With the default 0.5 s the text goes to two dots after half a second, three after one and back
  // to one after one and a half.
  if (resetTimer < timeDistance) return;
  resetTimer = 0.f;
  engine::Text* text = currentText.get();
  if (!text) return;
  if (text->text == oneDot) {
    text->text = twoDot;
  } else if (text->text == twoDot) {
    text->text = threeDot;
  } else {
    // This branch also catches text that matches none of the three, for instance after outside
    // code changed it, and restarts the cycle.
    text->text = oneDot;
  }
}

}  // namespace game
