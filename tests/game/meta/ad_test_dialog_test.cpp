// The developer dialog that grants a rewarded advertisement's result: what each message grants,
// the dialog staying open for a message it cannot grant, and nothing at all outside --dev.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_manager.h"
#include "game/meta/button_defeated.h"
#include "game/meta/reward_multiplier.h"
#include "game/player/player.h"
#include "game/services/button_ad_test.h"
#include "game/ui/ui_controller.h"
#include "game/world/keys_collected.h"
#include "../core/game_test_world.h"

namespace game {
namespace {

using Code = ButtonAdTest::MessageCode;

class AdTestDialog : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The dialog acts only while the shortcuts are on. The switch is static, so TearDown turns it
    // off for the tests that follow.
    engine::Input::SetDevShortcuts(true);
    engine::GameObject& holder = world().CreateGameObject("AdTest");
    dialogObject = &world().CreateGameObject("AdUI", &holder.transform());
    dialog = &holder.AddComponent<ButtonAdTest>();
    dialog->adUI = dialogObject;
    menu = &world().CreateGameObject("MainMenuUI");
    // Hidden at first, so that the multiplied gold can be seen to open it.
    menu->SetActive(false);
    UIController::mainMenuUIStatic = menu;
  }
  void TearDown() override {
    engine::Input::SetDevShortcuts(false);
    GameTest::TearDown();
  }

  ButtonAdTest* dialog = nullptr;
  engine::GameObject* dialogObject = nullptr;
  engine::GameObject* menu = nullptr;
};

TEST_F(AdTestDialog, WatchedGrantsTheRewardItsMessageNamesAndCloses) {
  struct Case {
    const char* name;
    Code message;
    // Called after the button, so it reads the state that the reward left. It is a std::function
    // because one case captures the fixture to reach the menu.
    std::function<bool()> granted;
    bool closes;
  };
  // The last two cases have nothing to look for, so their condition is simply true; what counts
  // there is that the dialog stays open.
  const Case cases[] = {
      {"the invisible revive, the game's only message", Code::ReviveInvisible,
       [] { return ButtonDefeated::didPlayerWatchAdsToReviveInvisible; }, true},
      {"the multiplied round gold", Code::MultiplyReward,
       [this] { return StoredPrefs::Read(Keys::CurrentGoldCollected) == 3 * 20 && menu->activeSelf(); }, true},
      {"all three keys", Code::RewardX3Keys, [] { return KeysCollected::numberOfKeysCollected == 3; }, true},
      {"the hider's role", Code::ChooseHiderRole, [] { return !Player::lockHider; }, true},
      {"the seeker's role", Code::ChooseSeekerRole, [] { return !Player::lockSeeker; }, true},
      {"no such reward", Code::BecomePoweredUp, [] { return true; }, false},
      {"a reward of a screen not built", Code::StartSpinningByAds, [] { return true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is static or stored, so each case first puts every reward back to not granted.
    // Otherwise a reward from an earlier case could pass for this one's.
    ButtonDefeated::didPlayerWatchAdsToReviveInvisible = false;
    StoredPrefs::Write(Keys::CurrentGoldCollected, 0);
    LevelManager::goldCollectedInLevel = 20;
    // With a coefficient of 4 and 20 gold from the round, the prefs must hold 60 afterwards: three
    // times the round's gold, not four.
    RewardMultiplier::multiplyCoefficientStatic = 4;
    KeysCollected::numberOfKeysCollected = 0;
    Player::lockHider = Player::lockSeeker = true;
    menu->SetActive(false);
    // The message alone selects the reward, so it has to be set before the button is pressed.
    ButtonAdTest::message = c.message;
    dialogObject->SetActive(true);
    dialog->WatchedButton();
    EXPECT_TRUE(c.granted());
    EXPECT_EQ(dialogObject->activeSelf(), !c.closes);
  }
}

TEST_F(AdTestDialog, BackClosesWithoutARewardAndNothingActsOutsideDevelopmentRuns) {
  dialogObject->SetActive(false);
  // The press and the release each get a frame of their own, and the dialog must still be open
  // after both.
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::F8, true});
  Step();
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::F8, false});
  Step();
  EXPECT_TRUE(dialogObject->activeSelf()) << "F8 opens it";
  dialog->BackButton();
  EXPECT_FALSE(dialogObject->activeSelf());
  EXPECT_FALSE(ButtonDefeated::didPlayerWatchAdsToReviveInvisible);

  // The dialog is shown by hand here because the point is the button: outside a development run it
  // must neither grant the reward nor close the dialog.
  engine::Input::SetDevShortcuts(false);
  dialogObject->SetActive(true);
  dialog->WatchedButton();
  EXPECT_FALSE(ButtonDefeated::didPlayerWatchAdsToReviveInvisible);
  EXPECT_TRUE(dialogObject->activeSelf());
}

}  // namespace
}  // namespace game
