/*
 * Checks the ad facade, its mediation and the app-open ads against a simulated network whose fill
 * rates, load times and watch times are set by the tests. A test fills in the settings, passes
 * them to StartAds, steps time until the loads are done, makes a request, and then compares the ad
 * on screen, the logged events and the callbacks. The settings must be in place before StartAds.
 * App-open ads are kept from filling in the first fixture and turned on again in the second.
 */
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/services/event_log.h"
#include "game/core/event_global_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/banner_show_hide.h"
#include "game/services/ingame_ad_manager.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_notification.h"
#include "services_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kPlacement = "KLV_x3_keys";

// Holds the network settings, the notification object and the count of rewards that the requests
// of a test share.
class AdFacade : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    notification = &world().CreateGameObject("Notifications");
    // It starts inactive, so activeSelf later tells whether a request raised the notification.
    notification->SetActive(false);
    UIController::notificationsUIStatic = notification;
    // Start-up takes no time and loads take 0.1 seconds, so the tests' usual 0.2 second step ends
    // with both mediation formats loaded.
    network.initSeconds = 0.f;
    network.rewarded.loadSeconds = 0.1f;
    network.rewarded.watchSeconds = 2.f;
    network.interstitial.loadSeconds = 0.1f;
    network.interstitial.watchSeconds = 1.f;
    // The start-of-game app-open ad would stand in front of the ads under test.
    network.appOpen.fillRate = 0.f;
    network.appOpen.loadSeconds = 0.f;
  }
  // The rewarded request with a callback that counts its rewards.
  RewardAdStatus Request() {
    return static_cast<RewardAdStatus>(AdManager::Instance()->ShowAdsReward(
        [this](int amount) { rewards += amount; }, kPlacement, true));
  }
  // Gives the events logged from position first on. With 4 events noted before a request and 6
  // after it, the last two come back. The min keeps a position past the end from forming an
  // invalid range and gives an empty list instead.
  static std::vector<std::string> Since(size_t first) {
    std::vector<std::string> all = Logged();
    return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
  }

  engine::AdNetworkSettings network;
  engine::GameObject* notification = nullptr;
  int rewards = 0;
};

TEST_F(AdFacade, TheRewardedRequestsFourOutcomesWithTheirNotificationAndEvents) {
  struct Case {
    const char* name;
    bool offline;
    const char* rewardedLoad;  // first load's outcome: "fill" or an error code
    const char* interstitialLoad;
    RewardAdStatus status;
    bool notified;
    std::vector<std::string> events;  // logged by the request
    const char* onScreen;             // the ad shown, if any
  };
  // Both failing outcomes log this pair; when nothing is ready, Monetize_no_reward comes before
  // it.
  const std::vector<std::string> failure = {"analytics monetize_reward_no_internet",
                                            "analytics monetize_interstitial_no_internet"};
  const Case cases[] = {
      {"offline", true, "fill", "fill", RewardAdStatus::NoInternet, true, failure, nullptr},
      {"a rewarded video ready", false, "fill", "fill", RewardAdStatus::ShowVideoReward, false,
       {"analytics ad_impression_morvane"}, "rewarded"},
      {"only an interstitial ready", false, "204", "fill", RewardAdStatus::ShowInterstitialReward,
       false,
       {"analytics Monetize_no_reward", "attribution event_interstitial_ad_impression",
        "analytics ad_impression_morvane"},
       "interstitial"},
      {"nothing ready", false, "204", "204", RewardAdStatus::NoVideoNoInterstitialReward, true,
       {"analytics Monetize_no_reward", failure[0], failure[1]}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp, so it is undone first and each case begins with a
    // new world and an empty history.
    TearDown();
    SetUp();
    // SetUp does not reset this count, so a reward from the previous case would otherwise carry
    // over.
    rewards = 0;
    network.rewarded.loadScript = {c.rewardedLoad};
    network.interstitial.loadScript = {c.interstitialLoad};
    StartAds(network);
    StepSeconds(0.2f);
    // The network goes offline after the loads are done. The offline case therefore has both ads
    // loaded and must still refuse to show them.
    engine::Network::SetForcedOffline(c.offline);
    // Taken after the start, so that the events of the start and the loads are left out of the
    // comparison.
    const size_t before = Logged().size();
    EXPECT_EQ(Request(), c.status);
    EXPECT_EQ(Since(before), c.events);
    EXPECT_EQ(notification->activeSelf(), c.notified);
    if (c.notified) {
      EXPECT_EQ(UINotification::message, "No Video reward! Please try again later!");
      EXPECT_FLOAT_EQ(UINotification::duration, 2.f);
    }
    const auto* showing = Network().showing();
    if (c.onScreen) {
      ASSERT_NE(showing, nullptr);
      EXPECT_EQ(showing->kind, std::string(c.onScreen) == "rewarded"
                                   ? engine::AdUnitKind::Rewarded
                                   : engine::AdUnitKind::Interstitial);
      EXPECT_EQ(showing->info.placement, kPlacement);
      EXPECT_TRUE(AppOpenAdManager::ResumeFromAds) << "watching";
    } else {
      EXPECT_EQ(showing, nullptr);
    }
    // Longer than both watch times, 2 seconds for the rewarded video and 1 for the interstitial,
    // so whichever ad is showing has been watched to its end before Close.
    StepSeconds(2.5f);
    Network().Close();
    EXPECT_EQ(rewards, c.status == RewardAdStatus::ShowVideoReward ? 1 : 0)
        << "only a rewarded video watched to the end grants; the fallback interstitial does not";
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds) << "closing the ad ends the watching";
    // The setting is global and would otherwise still hold while the next case loads its ads.
    engine::Network::SetForcedOffline(false);
  }
}

TEST_F(AdFacade, ARewardedVideoClosedEarlyGrantsNothingAndTheNextOneIsLoaded) {
  StartAds(network);
  StepSeconds(0.2f);
  EXPECT_EQ(Request(), RewardAdStatus::ShowVideoReward);
  // Half of the 2 second watch time, so the close comes before the reward is earned.
  StepSeconds(1.f);
  Network().Close();
  EXPECT_EQ(rewards, 0);
  StepSeconds(0.2f);
  EXPECT_TRUE(Mediation().IsRewardedAdReady()) << "the hidden event loads the next one";
  EXPECT_EQ(Request(), RewardAdStatus::ShowVideoReward);
  // Just past the 2 second watch time and with no Close, which shows that the reward does not wait
  // for the ad to be closed.
  StepSeconds(2.1f);
  EXPECT_EQ(rewards, 1) << "the reward arrives when the countdown ends, before the close";
}

TEST_F(AdFacade, RetryDelaysDoubleFromTwoSecondsAndStopAtSixtyFour) {
  // The index is the number of failures: 0 gives 1 second, 1 gives 2, and 6 gives 64, where the
  // delay stays.
  const std::vector<float> expected = {1, 2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempts = 0; attempts < static_cast<int>(expected.size()); ++attempts) {
    EXPECT_FLOAT_EQ(MaxMediationController::RetryDelaySeconds(attempts), expected[attempts])
        << attempts << " failures";
  }
}

TEST_F(AdFacade, AFormatThatNeverFillsIsAskedAgainAfterEachDelay) {
  network.interstitial.fillRate = 0.f;
  network.interstitial.loadSeconds = 0.f;
  StartAds(network);
  // Seconds from the n-th consecutive failure to the next one.
  const std::map<int, float> expected = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}};
  std::map<int, int> failedAtFrame;  // attempts -> frame it was reached
  // The count reached by the time StartAds returns is noted at frame 0, because its true moment
  // lies before the watch.
  failedAtFrame[Mediation().interstitialRetryAttempt] = 0;
  // From the first failure to the eighth the delays add up to 2+4+8+16+32+64+64 = 190 seconds. The
  // limit of 400 seconds at 60 frames each ends the loop if the retries stop.
  for (int frame = 1; frame < 60 * 400 && Mediation().interstitialRetryAttempt < 8; ++frame) {
    Step();
    // emplace leaves an existing entry alone, so each count keeps the frame at which it was first
    // reached.
    failedAtFrame.emplace(Mediation().interstitialRetryAttempt, frame);
  }
  for (const auto& [attempts, seconds] : expected) {
    if (!failedAtFrame.count(attempts) || failedAtFrame.at(attempts) == 0) continue;  // before the watch
    ASSERT_TRUE(failedAtFrame.count(attempts + 1)) << attempts;
    // The wait from the third failure to the fourth is 8 seconds, or 480 frames. The tolerance of
    // 0.05 seconds allows 3 frames of drift.
    EXPECT_NEAR((failedAtFrame[attempts + 1] - failedAtFrame[attempts]) / 60.f, seconds, 0.05f)
        << "after " << attempts << " failures";
  }
  EXPECT_EQ(Mediation().interstitialRetryAttempt, 8);
}

TEST_F(AdFacade, TheNoAdRequestRunsOnlyItsCloseCallback) {
  StartAds(network);
  StepSeconds(0.2f);
  int closed = 0, opened = 0;
  // Id 0 asks for no ad: the call succeeds, the close callback has run by the time it returns, and
  // nothing appears. Callers that continue their flow from that callback can therefore use the
  // same path.
  EXPECT_TRUE(AdManager::Instance()->ShowInterstitial(
      "KLV_after_defeat", 0, [&] { ++opened; }, [&] { ++closed; }, nullptr, nullptr));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Network().showing(), nullptr);
  EXPECT_FALSE(AdManager::Instance()->ShowInterstitial("x", 3)) << "unknown ids show nothing";
}

TEST_F(AdFacade, ImpressionsAreReportedWithTheirPlacementToAttributionAndRevenue) {
  // This revenue brings the ad_impression_threshold event; the interstitial in the four-outcome
  // test, at the default revenue, logs none.
  network.interstitial.revenue = 0.2;
  StartAds(network);
  StepSeconds(0.2f);
  const size_t before = Logged().size();
  ASSERT_TRUE(AdManager::Instance()->ShowInterstitial("KLV_after_victory_normal", 1));
  EXPECT_EQ(Since(before), (std::vector<std::string>{
                               "attribution event_interstitial_ad_impression",
                               "analytics ad_impression_morvane",
                               "analytics ad_impression_threshold"}));
  // The count taken before the request is also the index of the first event it logged. That event
  // carries the placement as the value of a parameter named like the event itself.
  const engine::LoggedEvent impression = engine::EventLog::Read()[before];
  ASSERT_EQ(impression.parameters.size(), 1u);
  EXPECT_EQ(impression.parameters[0],
            (engine::EventParameter{"event_interstitial_ad_impression",
                                    std::string("KLV_after_victory_normal")}));
}

TEST_F(AdFacade, TheBannerShowsAtTheBottomAndTheNoAdsPurchaseHidesIt) {
  StartAds(network);
  EXPECT_TRUE(AdManager::Instance()->ShowBanner(1));
  EXPECT_TRUE(Network().bannerVisible(engine::AdUnitKind::Banner));
  // The purchase flag is not set here, so it is the event alone that hides the banner.
  EventGlobalManager::Instance()->OnPurchaseNoAds.Dispatch();
  EXPECT_FALSE(Network().bannerVisible(engine::AdUnitKind::Banner));
  EXPECT_FALSE(Mediation().isBannerShowing);
}

TEST_F(AdFacade, AScreenWithBannerShowHideShowsTheBannerWhileItIsEnabled) {
  StartAds(network);
  engine::GameObject& screen = world().CreateGameObject("StoreUI");
  // The component is added while the object is inactive, so its first enabling is the
  // SetActive(true) below.
  screen.SetActive(false);
  screen.AddComponent<BannerShowHide>();
  screen.SetActive(true);
  EXPECT_TRUE(Network().bannerVisible(engine::AdUnitKind::Banner));
  screen.SetActive(false);
  EXPECT_FALSE(Network().bannerVisible(engine::AdUnitKind::Banner));
  // The flag changes while the screen is off, and the next activation has to take it into account.
  gameManager->Data->User.PurchasedNoAds = true;
  screen.SetActive(true);
  EXPECT_FALSE(Network().bannerVisible(engine::AdUnitKind::Banner)) << "not after the no-ads purchase";
}

TEST_F(AdFacade, TheInRoundOfferFlagsAreKeptAndTheSceneFlagsStartOver) {
  engine::GameObject& object = world().CreateGameObject("IngameAdManager");
  auto& flags = object.AddComponent<IngameAdManager>();
  flags.hasPlayerActivateBuffPowerUpOnce = 1;
  flags.hasPlayerOpenedStoreOnce = true;
  // Switching the object off and on runs its enabling again, which clears the store flag but must
  // leave the buff flags as they were.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(IngameAdManager::Instance.get(), &flags);
  EXPECT_EQ(flags.hasPlayerActivateBuffPowerUpOnce, 1);
  EXPECT_EQ(flags.hasPlayerActivateBuffSeeThroughOnce, 0);
  EXPECT_FALSE(flags.hasPlayerOpenedStoreOnce);
}

// Turns the app-open ads on again, which the base fixture keeps from filling.
class AppOpenAds : public AdFacade {
 protected:
  // Starts the ads and returns the manager with an app-open ad loaded but not shown. The check
  // inside is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  AppOpenAdManager& Loaded() {
    network.appOpen.fillRate = 1.f;
    network.appOpen.loadSeconds = 0.1f;
    network.appOpen.watchSeconds = 1.f;
    AppOpenAdManager::ConfigOpenApp = false;  // no ad at the first load: the tests show their own
    StartAds(network);
    AppOpenAdManager& aoa = AppOpenAdManager::Instance();
    aoa.LoadAOA();
    StepSeconds(0.2f);
    EXPECT_TRUE(aoa.IsAdAvailable());
    return aoa;
  }
};

TEST_F(AppOpenAds, ComingBackWhileWatchingAMediationAdShowsNoAppOpenAd) {
  for (bool watching : {true, false}) {
    SCOPED_TRACE(watching ? "watching" : "not watching");
    AppOpenAdManager& aoa = Loaded();
    AppOpenAdManager::ResumeFromAds = watching;
    // The argument false stands for the return to the foreground. The outcome depends on
    // ResumeFromAds: with it set nothing shows, without it the loaded ad does.
    aoa.OnAppStateChanged(false);
    EXPECT_EQ(Network().showing() != nullptr, !watching);
    // The second turn needs a new manager and network. The SetUp after the last turn is matched by
    // the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(AppOpenAds, AnAdLoadedMoreThanFourHoursAgoIsNotShownAndANewOneLoads) {
  AppOpenAdManager& aoa = Loaded();
  // Four hours are 14400 seconds, and the clock is put one second past that.
  engine::DateTime::PinNow(kTestStart.AddSeconds(4 * 3600 + 1));
  EXPECT_FALSE(aoa.IsAdAvailable());
  // Coming back does two things with an expired ad: it refuses to show it and asks for a new one,
  // which the 0.2 second step lets arrive.
  aoa.OnAppStateChanged(false);
  EXPECT_EQ(Network().showing(), nullptr);
  StepSeconds(0.2f);
  EXPECT_TRUE(aoa.IsAdAvailable()) << "the resume path loaded a fresh one";
  EXPECT_TRUE(aoa.ShowAdIfAvailable());
}

TEST_F(AppOpenAds, AFailedLoadWalksTheWaterfallAndStartsOverAfterTheLastTier) {
  network.appOpen.fillRate = 1.f;
  // One failure for each of the three tiers.
  network.appOpen.loadScript = {"3", "3", "3"};
  network.appOpen.loadSeconds = 0.1f;
  StartAds(network);  // the launcher's first load
  AppOpenAdManager& aoa = AppOpenAdManager::Instance();
  EXPECT_EQ(aoa.tierIndex, 1);
  for (int tier : {2, 3}) {
    // A little longer than one load of 0.1 seconds and shorter than two, so each step takes in one
    // failure and moves the tier from 1 to 2, then to 3, then back to 1.
    StepSeconds(0.12f);
    EXPECT_EQ(aoa.tierIndex, tier);
  }
  StepSeconds(0.12f);
  EXPECT_EQ(aoa.tierIndex, 1);
  EXPECT_TRUE(aoa.showFirstOpen) << "a fully failed waterfall settles the start-of-game ad";
  EXPECT_FALSE(aoa.IsAdAvailable());
}

TEST_F(AppOpenAds, WithAdsDisabledNothingIsShown) {
  AppOpenAdManager& aoa = Loaded();
  // The ad is loaded at this point, so the refusals below come from the purchase and not from a
  // missing ad.
  gameManager->Data->User.PurchasedNoAds = true;
  EXPECT_FALSE(aoa.ShowAdIfAvailable());
  aoa.OnAppStateChanged(false);
  EXPECT_EQ(Network().showing(), nullptr);
}

}  // namespace
}  // namespace game::testing
