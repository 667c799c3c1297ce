// The hourly gift: the menu button's countdown and mark, the gift screen's two panels, and what
// each way of taking the gift pays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/meta/gift/button_gift_box.h"
#include "game/meta/gift/gift_timer.h"
#include "game/meta/gift/ui_button_gift_box.h"
#include "game/meta/gift/ui_gift_box.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"

namespace game::testing {
namespace {

// Keeps the clock in the test's hands and takes the place of the advertisement display: a request
// only records its placement and keeps the grant, and the test decides whether to call it. The
// timer is added after the base set-up has pinned the clock, so its ten minutes run from
// kTestStart.
class HourlyGiftTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RewardedAds::SetShower([this](const std::string& placement, std::function<void()> grant) {
      adRequests.push_back(placement);
      pendingGrant = std::move(grant);
    });
    world().CreateGameObject("Canvas").AddComponent<GiftTimer>();
    // Switched off, so its start-up never runs; its record says whether advertisements are on.
    engine::GameObject& object = world().CreateGameObject("GameManager");
    // Must come before AddComponent, because a component added to an active object starts up at
    // once.
    object.SetActive(false);
    manager = &object.AddComponent<GameManager>();
    // The record is made by hand because the start-up does not run; the tests set the no-ads
    // purchase in it.
    manager->Data.emplace();
  }
  // Times count from kTestStart, not from the previous call. The clock moves before the step, so
  // that frame already sees the new time.
  void At(double secondsAfterStart) {
    engine::DateTime::PinNow(kTestStart.AddSeconds(secondsAfterStart));
    Step();
  }
  engine::Text& AddText(engine::GameObject& parent, const std::string& name) {
    return world().CreateGameObject(name, &parent.transform()).AddComponent<engine::Text>();
  }
  // Reads the stored amount and not a label, so a payment counts only once it has reached the
  // preference store.
  int Wallet() const { return engine::PlayerPrefs::GetInt("CurrentGoldCollected"); }

  // The gift screen as the scene lays it out: the two panels, the amount and the buttons.
  void BuildScreen() {
    screen = &world().CreateGameObject("GiftBoxUI");
    // Off while it is put together, so the components are enabled only when a test opens the
    // screen, with their references already set.
    screen->SetActive(false);
    UIController::giftBoxUIStatic = screen;
    engine::GameObject& available = world().CreateGameObject("Available", &screen->transform());
    engine::GameObject& waiting = world().CreateGameObject("NotAvailable", &screen->transform());
    // Both panels start off, so the one that shows later was switched on by the screen's own code.
    available.SetActive(false);
    waiting.SetActive(false);
    auto& box = screen->AddComponent<UIGiftBox>();
    box.giftBoxAvailableUI = &available;
    box.giftBoxNotAvailableUI = &waiting;
    amount = &AddText(available, "Amount");
    auto& panel = available.AddComponent<UIGiftBoxAvailable>();
    panel.goldAmount = amount;
    panel.minGold = 50;
    // The upper bound is exclusive: the amount drawn is from 50 to 150.
    panel.maxGold = 151;
    countdown = &AddText(waiting, "Countdown");
    waiting.AddComponent<UIGiftBoxNotAvailable>().giftTimer = countdown;
    button = &world().CreateGameObject("ButtonClaim", &available.transform()).AddComponent<ButtonGiftBox>();
    // The same text the panel writes to, so what the player sees is what the button pays.
    button->value = amount;
  }
  // activeSelf is the panel's own flag, so false after closing means the panel itself was switched
  // off and is not merely hidden with its parent.
  bool Showing(const char* panel) const { return screen->transform().Find(panel)->gameObject().activeSelf(); }

  GameManager* manager = nullptr;
  std::vector<std::string> adRequests;
  std::function<void()> pendingGrant;
  engine::GameObject* screen = nullptr;
  engine::Text* amount = nullptr;
  engine::Text* countdown = nullptr;
  ButtonGiftBox* button = nullptr;
};

TEST_F(HourlyGiftTest, TheMenuButtonCountsDownTenMinutesThenShowsTheGiftAndItsMark) {
  engine::GameObject& object = world().CreateGameObject("ButtonHourlyReward");
  object.SetActive(false);
  engine::Text& label = AddText(object, "Timer");
  engine::GameObject& mark = world().CreateGameObject("ReadyMark", &object.transform());
  mark.SetActive(false);
  object.AddComponent<UIButtonGiftBox>().readyWarning = &mark;
  object.SetActive(true);
  // No frame has been stepped yet, so the label was written on enabling.
  EXPECT_EQ(label.text, "10:00");
  // Fractions of a second are dropped: at 0.5 s there are 599.5 s left, shown as 09:59, and at
  // 599.9 s the label reads 00:00 although the gift is not ready and has no mark. It is ready at
  // exactly 600 s and stays so.
  const struct {
    double at;
    const char* text;
    bool marked;
  } steps[] = {{0.5, "09:59", false}, {61.0, "08:59", false}, {599.9, "00:00", false},
               {600.0, "GIFT", true}, {4000.0, "GIFT", true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    At(step.at);
    EXPECT_EQ(label.text, step.text);
    EXPECT_EQ(mark.activeSelf(), step.marked);
  }

  engine::GameObject& other = world().CreateGameObject("ButtonGift");
  engine::Text& untouched = AddText(other, "Label");
  untouched.text = "GIFT?";
  other.AddComponent<UIButtonGiftBox>();
  At(4001.0);
  EXPECT_EQ(untouched.text, "GIFT?") << "only the menu's hourly-reward button counts down";
}

TEST_F(HourlyGiftTest, TheCountdownPanelGivesWayToTheGiftWhileTheScreenIsOpen) {
  BuildScreen();
  At(30.0);
  // Opened 30 s in, with 570 of the 600 seconds left, so the text is 09:30 at once, without a
  // further frame.
  screen->SetActive(true);
  EXPECT_TRUE(Showing("NotAvailable"));
  EXPECT_FALSE(Showing("Available"));
  EXPECT_EQ(countdown->text, "09:30");
  At(600.0);
  EXPECT_FALSE(Showing("NotAvailable"));
  EXPECT_TRUE(Showing("Available"));
  const int drawn = std::stoi(amount->text);
  EXPECT_GE(drawn, 50);
  EXPECT_LT(drawn, 151);
  EXPECT_EQ(button->goldAmount, drawn) << "the buttons read the amount the panel drew";
  screen->SetActive(false);
  EXPECT_FALSE(Showing("Available"));
  EXPECT_FALSE(Showing("NotAvailable"));
}

TEST_F(HourlyGiftTest, EachWayOfTakingTheGiftPaysItsAmountOnceAndRestartsTheCountdown) {
  enum class Take { PLAIN, DOUBLED_ADS_OFF, DOUBLED_AD_WATCHED, DOUBLED_AD_NOT_GRANTED, BACK };
  const struct {
    Take take;
    int times;         // the drawn amount paid this many times
    bool restarted;    // the next gift ten minutes from the claim
    bool screenShown;  // after the tap
  } cases[] = {{Take::PLAIN, 1, true, false},
               {Take::DOUBLED_ADS_OFF, 2, true, false},
               {Take::DOUBLED_AD_WATCHED, 2, true, false},
               {Take::DOUBLED_AD_NOT_GRANTED, 0, false, true},
               {Take::BACK, 0, false, false}};
  BuildScreen();
  double now = 600.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.take));
    // Gives each case a gift that has just become ready, whatever the case before left behind: a
    // paid one moves this time on by ten minutes, an unpaid one leaves it alone.
    GiftTimer::timeToEarnGift = kTestStart.AddSeconds(now);
    At(now);
    screen->SetActive(true);
    ASSERT_TRUE(Showing("Available"));
    // The wallet adds up over the cases, so the payment is measured as a difference: a drawn 80,
    // doubled, must raise it by 160.
    const int before = Wallet();
    const int drawn = button->goldAmount;
    adRequests.clear();
    pendingGrant = nullptr;
    switch (c.take) {
      case Take::PLAIN: button->OnNoThanksClicked(); break;
      case Take::DOUBLED_ADS_OFF:
        // With advertisements bought off, the doubled claim pays in the tap itself. The flag is
        // cleared again because the next case has to go through an advertisement.
        manager->Data->User.PurchasedNoAds = true;
        button->OnClaimX2Clicked();
        manager->Data->User.PurchasedNoAds = false;
        break;
      case Take::DOUBLED_AD_WATCHED:
        button->OnClaimX2Clicked();
        // An ASSERT, because with no request the grant would be empty and calling it would throw.
        ASSERT_EQ(adRequests, std::vector<std::string>{"KLV_claim_x2_gold_on_gift"});
        pendingGrant();
        break;
      // The grant is left uncalled: nothing is paid, the gift stays available and the screen stays
      // open for another choice.
      case Take::DOUBLED_AD_NOT_GRANTED: button->OnClaimX2Clicked(); break;
      case Take::BACK: button->OnBackButtonClicked(); break;
    }
    EXPECT_EQ(Wallet() - before, c.times * drawn);
    EXPECT_EQ(screen->activeSelf(), c.screenShown);
    EXPECT_EQ(GiftTimer::IsGiftAvailable(), !c.restarted);
    // The first case claims at 600 s, so its next gift is due at 1200 s.
    if (c.restarted) {
      EXPECT_EQ(GiftTimer::timeToEarnGift, kTestStart.AddSeconds(now + 600.0));
    }
    // The ungranted case leaves the screen open, and one that is already on would not be enabled
    // afresh by the next case.
    screen->SetActive(false);
    now += 1000.0;
  }
}

// The gift time is class-wide, so enabling a timer on another object moves it for the first one
// too. At 700 s the gift is ready; the new timer sets it to 1300 s and the ready gift is gone.
TEST_F(HourlyGiftTest, EnablingTheTimerAgainRestartsTheTenMinutes) {
  At(700.0);
  EXPECT_TRUE(GiftTimer::IsGiftAvailable());
  engine::GameObject& canvas = world().CreateGameObject("AnotherCanvas");
  canvas.AddComponent<GiftTimer>();
  EXPECT_FALSE(GiftTimer::IsGiftAvailable());
  EXPECT_EQ(GiftTimer::RemainingText(), "10:00");
}

}  // namespace
}  // namespace game::testing
