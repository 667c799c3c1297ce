// The template panels of the shipped panel catalogue: the panel manager's way back always ends on
// a real main screen, and each template does what its buttons say with the saved record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/meta/app_store_page.h"
#include "game/ui/gui_manager.h"
#include "game/ui/main_screen.h"
#include "game/ui/play_screen.h"
#include "game/ui/popup_rate.h"
#include "game/ui/popup_setting.h"
#include "game/ui/result_screens.h"
#include "round_flow_fixture.h"

namespace game::flow_testing {
namespace {

// Opens the panels through their own Show calls rather than from the scene. The helpers look up
// the panel manager and the saved record at each call, so the tests change the same record the
// panels read and write.
class TemplatePanels : public RoundFlowTest {
 protected:
  GUIManager& gui() { return *GUIManager::Instance(); }
  GameData& record() { return *GameManager::Instance()->Data; }
};

TEST_F(TemplatePanels, GoingBackOrDismissingEndsOnTheMainScreen) {
  EXPECT_FALSE(MainScreen::Instance);
  PlayScreen::Show();
  ASSERT_TRUE(PlayScreen::Instance);
  // With no earlier screen to return to, the manager has to create the main screen, which did not
  // exist at the start of the test.
  gui().GoBackLastScreen();  // the only screen: back means the main screen
  ASSERT_TRUE(MainScreen::Instance);
  EXPECT_TRUE(MainScreen::Instance->gameObject().activeSelf());
  EXPECT_EQ(gui().GetCurrentScreen(), MainScreen::Instance.get());

  VictoryScreen::Show();
  EXPECT_FALSE(MainScreen::Instance) << "a screen closes the one before";
  VictoryScreen::Instance->Close();  // closing with dismiss
  ASSERT_TRUE(MainScreen::Instance);
  EXPECT_TRUE(MainScreen::Instance->gameObject().activeSelf());
  EXPECT_EQ(MainScreen::Instance->levelLb->text, "Level 1");
}

TEST_F(TemplatePanels, TheVictoryRewardGrowsWithTheLevelAndIsPaidOnce) {
  record().User.Level = 4;
  record().User.Money = 10;
  VictoryScreen::Show();
  VictoryScreen& victory = *VictoryScreen::Instance;
  // The reward is fixed from the saved level, so the level has to be set before Show: 200 at level
  // 4, and 225 at level 5 further down.
  EXPECT_EQ(victory.reward, 200);
  EXPECT_FALSE(victory.btnClaim->activeSelf());
  Run(VictoryScreen::kClaimDelaySeconds + 0.1f);
  EXPECT_TRUE(victory.btnClaim->activeSelf());
  victory.OnClaimClicked();
  // The second click must do nothing. Paid once, 10 + 200 = 210 and the level is 5; paid twice, it
  // would be 410.
  victory.OnClaimClicked();
  EXPECT_EQ(record().User.Money, 210);
  EXPECT_EQ(record().User.Level, 5);
  Run(VictoryScreen::kBackToMainSeconds + 0.1f);
  ASSERT_TRUE(MainScreen::Instance);
  EXPECT_TRUE(MainScreen::Instance->gameObject().activeSelf());
  EXPECT_EQ(MainScreen::Instance->levelLb->text, "Level 5");
  EXPECT_EQ(MainScreen::Instance->myGoldLb->text, "210");

  // Five times the reward after a rewarded advertisement.
  VictoryScreen::Show();
  VictoryScreen::Instance->OnClaimX5Clicked();
  ASSERT_EQ(adRequests.size(), 1u);
  EXPECT_EQ(adRequests[0].placement, "ClaimX5");
  adRequests[0].grant();
  // The first claim raised the level to 5, so the base is now 225 and the total 210 + 1125 = 1335.
  EXPECT_EQ(record().User.Money, 210 + 5 * 225);
}

TEST_F(TemplatePanels, TheRatePopupKeepsItsOwnStarsAndRatesOnConfirm) {
  std::vector<std::string> opened;
  AppStorePage::SetOpener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  PopupRate::Show();
  // The cast gives null if some other popup is on top, so the assertion checks both that a popup
  // is open and that it is this one.
  auto* rate = dynamic_cast<PopupRate*>(gui().GetTopPopup());
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->starCount, 4);
  ASSERT_EQ(rate->stars.size(), 5u);
  // The list counts from 0, so four stars light indexes 0 to 3 and leave index 4 dark.
  EXPECT_EQ(rate->stars[3]->sprite, rate->litSprite);
  EXPECT_EQ(rate->stars[4]->sprite, rate->darkSprite);
  rate->OnConfirmClicked();
  EXPECT_EQ(opened.size(), 1u) << "four stars open the store page";
  EXPECT_TRUE(record().User.Rated);

  record().User.Rated = false;
  PopupRate::Show();
  // The pointer from the first showing is used again, which relies on the manager bringing back
  // the same popup object. The argument counts from 1, so 2 lights indexes 0 and 1.
  rate->OnStarClicked(2);
  EXPECT_EQ(rate->stars[1]->sprite, rate->litSprite);
  EXPECT_EQ(rate->stars[2]->sprite, rate->darkSprite);
  rate->OnConfirmClicked();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_NE(gui().GetPanel(UI_PANEL::PopupWarning), nullptr) << "two stars are thanked";
  EXPECT_TRUE(record().User.Rated);

  record().User.Rated = false;
  PopupRate::Show();
  rate->OnCancelClicked();
  EXPECT_FALSE(record().User.Rated);
}

TEST_F(TemplatePanels, TheSettingsPopupShowsAndSavesTheSwitches) {
  // Set before Show so that the popup has a switched-off value to display; the haptic switch is
  // left alone and shows as on.
  record().Setting.Sound = 0;
  PopupSetting::Show();
  PopupSetting& setting = *PopupSetting::Instance;
  EXPECT_FALSE(setting.soundToggle->isOn());
  EXPECT_TRUE(setting.hapticToggle->isOn());
  setting.hapticToggle->SetIsOn(false);
  EXPECT_EQ(record().Setting.Haptic, 0);
}

TEST_F(TemplatePanels, ClosingTheTutorialPopupPutsTimeBackToFullSpeed) {
  // Time is stopped first, since a scale already at 1 would prove nothing about closing.
  engine::Time::SetTimeScale(0.f);
  PopupTutorial::Show();
  ASSERT_TRUE(PopupTutorial::Instance);
  PopupTutorial::Instance->Close();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(PopupTutorial::Instance);
}

TEST_F(TemplatePanels, TheReviveOfferRunsFiveSecondsAndDefeatPaysAtOnce) {
  record().User.Level = 2;
  record().User.Money = 0;
  DefeatScreen::Show();
  EXPECT_EQ(record().User.Money, 100);
  ReviveScreen::Show(true);
  ReviveScreen& revive = *ReviveScreen::Instance;
  EXPECT_TRUE(revive.btnRevive->activeSelf());
  Run(2.5f);
  // Half of the five seconds leaves the bar at 0.5. The tolerance of 0.02 is 0.1 s, or six frames.
  EXPECT_NEAR(revive.countdownBar->fillAmount, 0.5f, 0.02f);
  // Brings the total to 5.1 s, just past the end of the offer.
  Run(2.6f);
  EXPECT_FALSE(revive.btnRevive->activeSelf()) << "the offer is over";
  revive.OnRetryClicked();
  EXPECT_TRUE(MainScreen::Instance && MainScreen::Instance->gameObject().activeSelf());
  ReviveScreen::Show(false);
  EXPECT_FALSE(ReviveScreen::Instance->btnRevive->activeSelf());
}

}  // namespace
}  // namespace game::flow_testing
