/*
 * Applies a rewarded ad's effect directly when a developer presses the dialog's button, picking
 * the reward by the static message code. WatchedButton checks for a development run, calls Grant
 * and hides the dialog when Grant returns true. A false result means either that nothing was
 * granted or that Grant has already closed the dialog itself. The rewards work through other
 * classes' static members and singletons, so the component holds a reference only to its own
 * panel.
 */
#include "game/services/button_ad_test.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/core/enums.h"
#include "game/core/loading_manager.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_buttons.h"
#include "game/levels/level_manager.h"
#include "game/meta/button_defeated.h"
#include "game/meta/reward_multiplier.h"
#include "game/meta/screen_services.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"
#include "game/world/gold_collected_show.h"
#include "game/world/keys_collected.h"

namespace game {
namespace {

constexpr engine::KeyCode kOpenKey = engine::KeyCode::F8;
constexpr int kTakenReward = -1;  // an item or reward stored as taken

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  // An empty reference is skipped, so a reward can be granted where the menu, mask or progress
  // panel is not set.
  if (object) object->SetActive(shown);
}

// Guards both button handlers. They are registered for binding, so a press can reach them in a
// normal run as well, where they must do nothing but warn.
bool DevelopmentRun() {
  if (engine::Input::devShortcuts()) return true;
  engine::log::Warning("ButtonAdTest is a development control; it acts only with --dev");
  return false;
}

// The rewards of the store, the lucky wheel and the in-round offers, whose screens are not in
// this build: the dialog says so and stays open.
const char* MissingScreen(ButtonAdTest::MessageCode code) {
  using Code = ButtonAdTest::MessageCode;
  switch (code) {
    case Code::BuySkinHiderByAds:
    case Code::BuyPetByAds:
      return "the store";
    case Code::StartSpinningByAds:
      return "the lucky wheel";
    case Code::PowerUpByAds:
    case Code::SeeThroughWallByAds:
      return "the in-round offers";
    default:
      return nullptr;
  }
}

}  // namespace

// These names and numbers repeat the enum in the header, so a new code has to be added in both
// places.
ENGINE_ENUM(ButtonAdTest::MessageCode, {{"ReviveInvisible", 0},
                                        {"BecomePoweredUp", 1},
                                        {"CanSeeThroughWall", 2},
                                        {"MultiplyReward", 3},
                                        {"MultiplyRewardBonus", 4},
                                        {"PurchaseSkinByAd", 5},
                                        {"PurchasePetByAd", 6},
                                        {"RewardX3Keys", 7},
                                        {"ChooseHiderRole", 8},
                                        {"ChooseSeekerRole", 9},
                                        {"BuySkinHiderByAds", 10},
                                        {"BuySkinSeekerByAds", 11},
                                        {"BuyPetByAds", 12},
                                        {"StartSpinningByAds", 13},
                                        {"ReceiveProgressReward", 14},
                                        {"PowerUpByAds", 15},
                                        {"SeeThroughWallByAds", 16}});
ENGINE_COMPONENT(ButtonAdTest) {
  t.field("adUI", &ButtonAdTest::adUI)
      .method("BackButton", &ButtonAdTest::BackButton)
      .method("WatchedButton", &ButtonAdTest::WatchedButton);
}
ENGINE_STATICS(ButtonAdTest);

void ButtonAdTest::ResetStatics() {
  message = MessageCode::ReviveInvisible;
  messageContent.clear();
  sender = nullptr;
  target = nullptr;
}

void ButtonAdTest::Update() {
  // The key only opens the dialog; pressing it again leaves it open, and closing goes through the
  // two buttons.
  if (engine::Input::devShortcuts() && engine::Input::GetKeyDown(kOpenKey)) SetShown(adUI, true);
}

void ButtonAdTest::BackButton() {
  if (!DevelopmentRun()) return;
  PlayButtonSound();
  Hide();
}

void ButtonAdTest::WatchedButton() {
  if (!DevelopmentRun()) return;
  PlayButtonSound();
  if (Grant()) Hide();
}

void ButtonAdTest::Hide() { SetShown(adUI, false); }

bool ButtonAdTest::Grant() {
  const int multiplier = RewardMultiplier::multiplyCoefficientStatic;
  switch (message) {
    case MessageCode::ReviveInvisible:
      ButtonDefeated::didPlayerWatchAdsToReviveInvisible = true;
      return true;
    case MessageCode::MultiplyReward:
      // Adds only the part beyond what the level earned: with a coefficient of 3 and 50 gold
      // collected, 2 * 50 = 100 is added, which with the 50 earned makes three times the gold. A
      // coefficient of 1 adds nothing.
      GoldCollectedShow::AddToWallet((multiplier - 1) * LevelManager::goldCollectedInLevel);
      NextButton::RequestNextLevel();
      SetShown(UIController::mainMenuUIStatic, true);
      SetShown(UIController::maskStatic, false);
      return true;
    case MessageCode::MultiplyRewardBonus:
      // The same sum as for a normal level, taken from the bonus level's own gold: 20 collected at
      // a coefficient of 2 adds another 20.
      BonusLevelManager::UpdateGold((multiplier - 1) * BonusLevelManager::goldCollected);
      // Closed here and not by WatchedButton, so that the dialog is hidden before the scene load
      // is requested.
      Hide();
      if (LoadingManager* loading = LoadingManager::Instance()) loading->LoadScene(SCENE_INDEX::Gameplay);
      return false;  // already closed, and the scene is on its way out
    case MessageCode::RewardX3Keys:
      KeysCollected::CollectAllKey();
      return true;
    case MessageCode::ChooseHiderRole:
      Player::UnlockMakePlayerHider();
      return true;
    case MessageCode::ChooseSeekerRole:
      Player::UnlockMakePlayerSeeker();
      return true;
    case MessageCode::ReceiveProgressReward: {
      // For this reward messageContent carries a storage key and not text to show, so it must be
      // set together with the message code.
      const StoredKey<int> reward{messageContent};  // the progress reward's own key
      // Only a stored 0 becomes the taken mark. Any other value stays as it is, so a second press
      // does not write again.
      if (StoredPrefs::Read(reward) == 0) StoredPrefs::Write(reward, kTakenReward);
      SetShown(UIController::progressRewardUIStatic, false);
      return true;
    }
    default:
      break;
  }
  // The codes without a case above end here and grant nothing. The five that belong to a named
  // screen give a warning, the others just a log line, and the false result keeps the dialog open.
  if (const char* screen = MissingScreen(message)) {
    engine::log::Warning("ButtonAdTest: this reward needs " + std::string(screen) + ", which is not in this build");
  } else {
    engine::log::Info("No message");
  }
  return false;
}

}  // namespace game
