/*
 * Drives the local ad network frame by frame and compares the exact sequence of listener callbacks
 * with the expected one. A test adjusts the settings, calls Start, and then takes an ad through
 * Load, waiting, Show and closing, while the listeners append a short line per callback to one
 * shared list. Settings reach the network through Configure inside Start, so changes have to be
 * made before that call. Time passes only when the world is stepped, which makes latencies and
 * watch times repeatable.
 */
#include "engine/services/ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/statics.h"
#include "engine/services/service_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A world with the ad network started, recording every event in order.
class AdNetworkTest : public ::testing::Test {
 protected:
  // The short times keep the tests small: with half a second to load, a wait of 0.6 s is enough
  // for an answer, and an ad counts as watched after 2 s.
  void SetUp() override {
    Statics::ResetAll();
    settings.initSeconds = 0.f;
    settings.rewarded.loadSeconds = 0.5f;
    settings.rewarded.watchSeconds = 2.f;
    settings.rewarded.revenue = 0.03;
    settings.interstitial.loadSeconds = 0.5f;
  }

  // The listeners are in place before Initialize, so no callback is missed. Some tests call this
  // more than once on the same world, which configures the network and sets the listeners again.
  LocalAdNetwork& Start() {
    LocalAdNetwork& network = LocalAdNetwork::Of(world);
    network.Configure(settings);
    for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::Rewarded}) {
      const std::string k = kind == AdUnitKind::Rewarded ? "rewarded" : "inter";
      AdListener l;
      // The prefix is captured by value because it ends with each turn of the loop, while the
      // callbacks run later.
      l.loaded = [this, k](const std::string&, const AdInfo&) { events.push_back(k + " loaded"); };
      l.loadFailed = [this, k](const std::string&, const AdError& e) {
        events.push_back(k + " failed " + std::to_string(e.code));
      };
      l.displayed = [this, k](const std::string&, const AdInfo& i) {
        events.push_back(k + " displayed " + i.placement);
      };
      l.displayFailed = [this, k](const std::string&, const AdError& e, const AdInfo&) {
        events.push_back(k + " display failed " + std::to_string(e.code));
      };
      l.clicked = [this, k](const std::string&, const AdInfo&) { events.push_back(k + " clicked"); };
      l.hidden = [this, k](const std::string&, const AdInfo&) { events.push_back(k + " hidden"); };
      l.receivedReward = [this, k](const std::string&, const AdInfo&) {
        events.push_back(k + " reward");
      };
      l.revenuePaid = [this, k](const std::string&, const AdInfo& i) {
        // Written in whole thousandths to keep decimals out of the comparison: revenue of 0.03
        // becomes "paid 30".
        events.push_back(k + " paid " + std::to_string(static_cast<int>(i.revenue * 1000)));
      };
      network.SetListener(kind, l);
    }
    network.Initialize("key", nullptr);
    // With an initialization time of zero, one step is enough for the network to be ready.
    Step(1);
    return network;
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Rounds to the nearest frame: 0.45 s is 27 frames. Without the added half, a quotient just
  // under 27 would be cut to 26.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  World world;
  AdNetworkSettings settings;
  std::vector<std::string> events;
};

// The script answers the first three loads with 204, -1009 and a fill. The fourth finds it used up
// and falls back to the fill rate, which is 0, so it fails with the single code in the list, 77.
TEST_F(AdNetworkTest, ALoadAnswersAfterItsLatencyWithTheScriptedOutcomesThenTheFillRate) {
  settings.rewarded.loadScript = {"204", "-1009", "fill"};
  settings.rewarded.fillRate = 0.f;
  settings.rewarded.errorCodes = {77};
  LocalAdNetwork& network = Start();
  std::vector<std::string> expected;
  for (const char* outcome : {"rewarded failed 204", "rewarded failed -1009", "rewarded loaded",
                              "rewarded failed 77"}) {
    network.Load(AdUnitKind::Rewarded, "unit");
    network.Load(AdUnitKind::Rewarded, "unit");  // already loading: no second answer
    // 27 frames stay short of the half second; the 6 frames that follow bring the total to 0.55 s
    // and past it.
    StepSeconds(0.45f);
    EXPECT_EQ(events, expected) << "no answer before the latency";
    StepSeconds(0.1f);
    expected.push_back(outcome);
    EXPECT_EQ(events, expected);
    // True for the third load only. The ad is shown and closed to use it up, so that the next Load
    // starts a new request. It closes at once, so it is paid but brings no reward.
    if (network.IsReady(AdUnitKind::Rewarded, "unit")) {
      network.Show(AdUnitKind::Rewarded, "unit", "p");
      network.Close();
      expected.insert(expected.end(), {"rewarded displayed p", "rewarded paid 30", "rewarded hidden"});
      EXPECT_EQ(events, expected);
    }
  }
}

// The second run repeats the first only if Start puts the random draws back at their beginning,
// since both use the same world.
TEST_F(AdNetworkTest, TheSameSeedDrawsTheSameFillsAndCodes) {
  settings.interstitial.fillRate = 0.5f;
  settings.interstitial.errorCodes = {1, 2, 3};
  settings.interstitial.loadSeconds = 0.f;
  auto run = [this] {
    events.clear();
    LocalAdNetwork& network = Start();
    for (int i = 0; i < 20; ++i) {
      network.Load(AdUnitKind::Interstitial, "unit");
      Step(1);
      // A filled ad is used up before the next turn, so each Load asks anew and draws its own
      // outcome.
      if (network.IsReady(AdUnitKind::Interstitial, "unit")) {
        network.Show(AdUnitKind::Interstitial, "unit", "p");
        network.Close();
      }
    }
    // Returns a copy, so the first result survives the clear at the start of the second run.
    return events;
  };
  const std::vector<std::string> first = run();
  EXPECT_EQ(run(), first);
  const auto fills = std::count(first.begin(), first.end(), "inter loaded");
  // Twenty draws at one half give 10 fills on average. The bounds accept 3 to 17, wide enough not
  // to depend on a particular seed.
  EXPECT_GT(fills, 2) << "a fill rate of one half fills some";
  EXPECT_LT(fills, 18) << "and fails some";
}

TEST_F(AdNetworkTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    float closeAfterSeconds;
    bool rewarded;
  };
  // The ad runs for 2 s, so closing after 0 or 1.5 s comes too early and 2.1 s is past the end.
  for (const Case& c : {Case{"closed at once", 0.f, false}, Case{"closed at 1.5 of 2 s", 1.5f, false},
                        Case{"watched to the end", 2.1f, true}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    LocalAdNetwork& network = Start();
    network.Load(AdUnitKind::Rewarded, "unit");
    StepSeconds(0.6f);
    network.Show(AdUnitKind::Rewarded, "unit", "KLV_x3_keys");
    ASSERT_NE(network.showing(), nullptr);
    StepSeconds(c.closeAfterSeconds);
    network.Close();
    // Exactly one reward counts; a second one would fail the watched case.
    const bool rewarded = std::count(events.begin(), events.end(), "rewarded reward") == 1;
    EXPECT_EQ(rewarded, c.rewarded);
    // Hidden comes last in all three cases, so a reward arrives before it and not after.
    EXPECT_EQ(events.back(), "rewarded hidden");
    EXPECT_EQ(network.showing(), nullptr);
    EXPECT_FALSE(network.IsReady(AdUnitKind::Rewarded, "unit")) << "a shown ad is used up";
  }
}

// Each Show takes the next script entry, and nobody calls Close. "click 0.5" clicks and closes
// after half a second, too early for a reward; "watch" stays for the full 2 s, rewards and then
// closes by itself.
TEST_F(AdNetworkTest, ShowScriptsCloseAndClickWithoutAViewer) {
  settings.rewarded.showScript = {"click 0.5", "watch"};
  LocalAdNetwork& network = Start();
  network.Load(AdUnitKind::Rewarded, "unit");
  StepSeconds(0.6f);
  network.Show(AdUnitKind::Rewarded, "unit", "a");
  StepSeconds(0.6f);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded loaded", "rewarded displayed a",
                                              "rewarded paid 30", "rewarded clicked",
                                              "rewarded hidden"}));
  events.clear();
  network.Load(AdUnitKind::Rewarded, "unit");
  StepSeconds(0.6f);
  network.Show(AdUnitKind::Rewarded, "unit", "b");
  StepSeconds(2.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded loaded", "rewarded displayed b",
                                              "rewarded paid 30", "rewarded reward",
                                              "rewarded hidden"}));
}

TEST_F(AdNetworkTest, TheOverlayCountsDownAndItsCloseButtonClosesTheAd) {
  LocalAdNetwork& network = Start();
  network.Load(AdUnitKind::Rewarded, "unit");
  StepSeconds(0.6f);
  network.Show(AdUnitKind::Rewarded, "unit", "p");
  GameObject* overlay = network.showing() ? network.showing()->overlay.get() : nullptr;
  ASSERT_NE(overlay, nullptr) << "the overlay prefab is instantiated";
  Text* countdown = overlay->transform().Find("Countdown")->gameObject().GetComponent<Text>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->text, "Reward in 2");
  StepSeconds(1.2f);
  // The remaining time is rounded up: after 1.2 s there is 0.8 s left, shown as 1. One more second
  // passes the end and the text changes.
  EXPECT_EQ(countdown->text, "Reward in 1");
  StepSeconds(1.f);
  EXPECT_EQ(countdown->text, "Reward granted");
  // Fires the button's event directly, so no pointer input is needed.
  overlay->transform().Find("Close")->gameObject().GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(network.showing(), nullptr);
  Step(1);
  // The reward was earned while the ad was still open, and closing it afterwards must not give a
  // second one.
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded reward"), 1);
}

// Covers both refusals, which share the code -1: first nothing has been loaded, then a rewarded ad
// is already on screen.
TEST_F(AdNetworkTest, ShowingWithoutAReadyAdOrOverAnotherAdFailsToDisplay) {
  LocalAdNetwork& network = Start();
  network.Show(AdUnitKind::Interstitial, "unit", "p");
  EXPECT_EQ(events, (std::vector<std::string>{"inter display failed -1"}));
  network.Load(AdUnitKind::Rewarded, "unit");
  network.Load(AdUnitKind::Interstitial, "unit");
  StepSeconds(0.6f);
  network.Show(AdUnitKind::Rewarded, "unit", "p");
  network.Show(AdUnitKind::Interstitial, "unit", "p");
  EXPECT_EQ(events.back(), "inter display failed -1");
  EXPECT_TRUE(network.IsReady(AdUnitKind::Interstitial, "unit")) << "the refused ad stays ready";
}

TEST_F(AdNetworkTest, WithoutAnSdkKeyTheNetworkNeverStarts) {
  // Doesn't use Start, which passes a key. With a key one step is enough to start, so ten steps
  // without a start show that it isn't merely late.
  LocalAdNetwork& network = LocalAdNetwork::Of(world);
  network.Configure(settings);
  bool started = false;
  network.Initialize("", [&](const std::string&) { started = true; });
  Step(10);
  EXPECT_FALSE(started);
  EXPECT_FALSE(network.initialized());
}

TEST(AdNetworkSettings, BadSettingsAreNamed) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*spoil)(AdNetworkSettings&);
    const char* problem;
  };
  // Each case spoils one field of a different ad kind, so the expected text also checks that the
  // message names the right kind.
  const Case cases[] = {
      {"fill rate", [](AdNetworkSettings& s) { s.rewarded.fillRate = 1.5f; },
       "rewarded: \"fillRate\" must be within 0..1"},
      {"no codes", [](AdNetworkSettings& s) { s.banner.errorCodes.clear(); },
       "banner: \"errorCodes\" needs at least one code"},
      {"load script", [](AdNetworkSettings& s) { s.interstitial.loadScript = {"fil"}; },
       "interstitial: \"loadScript\": \"fil\" is neither \"fill\" nor an error code"},
      {"show script", [](AdNetworkSettings& s) { s.appOpen.showScript = {"click soon"}; },
       "appOpen: \"showScript\": \"click soon\" is not \"watch\", seconds on screen, or either "
       "after \"click\""},
  };
  // An empty string means no problem. The defaults have to pass first, so that each message below
  // comes from the spoiled field alone.
  EXPECT_EQ(AdNetworkSettings{}.Validate(), "");
  for (const Case& c : cases) {
    AdNetworkSettings settings;
    c.spoil(settings);
    EXPECT_EQ(settings.Validate(), c.problem) << c.name;
  }
}

}  // namespace
}  // namespace engine
