/*
 * Switches the interface over to the menu and back. Enabling the menu marks the round as not
 * playing, then EnterMenu sets the banner, the keys display, the HUD and the music. Disabling it
 * takes down the banner and the keys display. The level label is refreshed from LevelsManager's
 * static number on every update, so a change to it needs no notification.
 */
#include "game/meta/button_main_menu.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/levels/levels_manager.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"
#include "game/world/keys_collected.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

ENGINE_COMPONENT(ButtonMainMenu) {
  t.field("currentLevelName", &ButtonMainMenu::currentLevelName)
      .field("rewardUI", &ButtonMainMenu::rewardUI)
      .field("player", &ButtonMainMenu::player);
}
ENGINE_COMPONENT(ButtonOpenScreen) {
  t.field("screen", &ButtonOpenScreen::screen).method("Open", &ButtonOpenScreen::Open);
}

void ButtonMainMenu::OnEnable() {
  LevelsManager::isLevelPlaying = false;
  EnterMenu();
}

void ButtonMainMenu::Start() {
  // SetShown passes over empty handles, so this second pass can switch screens whose static
  // handles were not yet filled when OnEnable ran.
  EnterMenu();
  ShowLevelName();
}

void ButtonMainMenu::EnterMenu() {
  if (GameManager::EnableAds()) ShowBanner();
  // The keys display reads the stored count as it comes on.
  SetShown(UIController::keysCollectedUIStatic, true);
  // The test is "at least", so a count above three opens the rewards too, while two keys leave
  // that screen as it is.
  if (KeysCollected::numberOfKeysCollected >= kKeysThatOpenRewards) SetShown(UIController::rewardUIStatic, true);
  SetShown(UIController::inGameUIStatic, false);
  PlayMusic(kMenuMusic);
}

void ButtonMainMenu::Update() { ShowLevelName(); }

void ButtonMainMenu::ShowLevelName() {
  // The shown number keeps counting after the level objects start over.
  if (engine::Text* label = currentLevelName.get()) {
    label->text = "LEVEL " + std::to_string(LevelsManager::currentLevelToShow);
  }
}

void ButtonMainMenu::OnDisable() {
  HideBanner();
  SetShown(UIController::keysCollectedUIStatic, false);
}

void ButtonOpenScreen::Open() {
  PlayButtonSound();
  SetShown(screen, true);
}

}  // namespace game
