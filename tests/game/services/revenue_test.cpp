/*
 * Checks how advertisement payments become logged events and a server report. Each payment made
 * through Pay goes into a revenue cache for its format; once the sum is large enough, or the
 * stored time of the last report meets the day rule, a threshold event carries the sum and the
 * cache returns to zero. The helpers read the outcome back from the event log, which the base
 * fixture opens in memory for each test. The last test follows a single payment through a real
 * HTTP post to a loopback server instead.
 */
#include "game/services/analytics_revenue_ads.h"

#include <gtest/gtest.h>

#include "../../engine/services/loopback_server.h"
#include "engine/services/event_log.h"
#include "engine/services/http_client.h"
#include "game/core/stored_prefs.h"
#include "services_fixture.h"

namespace game::testing {
namespace {

class Revenue : public ServicesTest {
 protected:
  // The text fields of the payment stay the same, "interstitial" included, whatever format is
  // passed. Only the enum argument decides which cache a payment goes to.
  static void Pay(double revenue, AdFormat format = AdFormat::interstitial) {
    ImpressionData data{"US", "LocalNetwork", "inter", "KLV_after_defeat", revenue, "interstitial"};
    AnalyticsRevenueAds::SendEvent(data, format);
  }
  static int Count(const std::string& name) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const engine::LoggedEvent& e : engine::EventLog::Read()) n += e.name == name;
    return n;
  }
  static double LastThresholdValue() {
    // The value stays -1 when no threshold event was logged, so a missing report can't pass for a
    // real amount. Later events overwrite earlier ones, which leaves the value of the last report.
    double value = -1.0;
    for (const engine::LoggedEvent& e : engine::EventLog::Read()) {
      if (e.name != AnalyticsRevenueAds::kThresholdEvent) continue;
      for (const engine::EventParameter& p : e.parameters) {
        if (p.name == "value") value = std::get<double>(p.value);
      }
    }
    return value;
  }
};

TEST_F(Revenue, APaymentAboveTheThresholdIsReportedAtOnceWithTheEightParameters) {
  Pay(0.15);
  EXPECT_EQ(Count("ad_impression_morvane"), 1);
  ASSERT_EQ(Count("ad_impression_threshold"), 1);
  EXPECT_DOUBLE_EQ(LastThresholdValue(), 0.15);
  // Reporting empties the cache, so the same money is not counted towards the next report.
  EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.f);
  const engine::LoggedEvent realtime = engine::EventLog::Read()[0];
  std::vector<std::string> names;
  for (const auto& p : realtime.parameters) names.push_back(p.name);
  // The vectors are compared element by element, so the order of the parameters matters as well as
  // their names.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                             "currency", "value", "placement", "country_code",
                                             "ad_format"}));
}

TEST_F(Revenue, SmallPaymentsAddUpInThirtyTwoBitFloatsUntilTheThreshold) {
  Pay(0.04);
  Pay(0.05);
  EXPECT_EQ(Count("ad_impression_morvane"), 2);
  EXPECT_EQ(Count("ad_impression_threshold"), 0);
  // Repeats the rounding of the cache: 0.04 is narrowed to a float, 0.05 is added as a double, and
  // the sum is narrowed again. A plain 0.09 would not compare equal under EXPECT_EQ.
  EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial),
            static_cast<float>(static_cast<float>(0.04) + 0.05));
  Pay(0.02);
  ASSERT_EQ(Count("ad_impression_threshold"), 1);
  // The last addition is not narrowed: the cached float is widened to double and 0.02 is added to
  // it. The reported value is therefore close to 0.11 but carries the float error of the cache,
  // hence the looser check that follows.
  const double expected = static_cast<double>(static_cast<float>(static_cast<float>(0.04) + 0.05)) + 0.02;
  EXPECT_DOUBLE_EQ(LastThresholdValue(), expected);
  EXPECT_NEAR(LastThresholdValue(), 0.11, 1e-6);
  EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.f);
}

TEST_F(Revenue, EachFormatAddsUpApart) {
  Pay(0.06, AdFormat::interstitial);
  Pay(0.06, AdFormat::banner);
  Pay(0.06, AdFormat::video_rewarded);
  // The three payments come to 0.18, more than the 0.15 that was reported at once in the first
  // test, yet nothing fires because no single format holds more than 0.06.
  EXPECT_EQ(Count("ad_impression_threshold"), 0);
  // The banner cache reaches 0.06 + 0.05 = 0.11 and is the one reported; the other two keep their
  // 0.06.
  Pay(0.05, AdFormat::banner);
  EXPECT_EQ(Count("ad_impression_threshold"), 1);
  EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::banner), 0.f);
  EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.06f);
  EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::video_rewarded), 0.06f);
  // A report stores its time under the key of its own format, so a format that has not reported
  // yet has no entry.
  EXPECT_TRUE(StoredPrefs::Has(Keys::TimeLoginCheckRev(AdFormat::banner)));
  EXPECT_FALSE(StoredPrefs::Has(Keys::TimeLoginCheckRev(AdFormat::interstitial)));
}

TEST_F(Revenue, TheDayRuleCountsFromMidnightOfTheLastReport) {
  const engine::DateTime now = engine::DateTime::Now();
  const int offset = now.LocalOffsetMinutes();
  const std::string today = now.ToRoundTripString(offset).substr(0, 10);
  // The round-trip text has 27 characters before its offset: 10 for the date, 1 for the T, 8 for
  // the time and 8 for the fraction. Taking the rest reuses the local offset, so this is midnight
  // on the local clock.
  const engine::DateTime midnight = *engine::DateTime::Parse(today + "T00:00:00" +
                                                             now.ToRoundTripString(offset).substr(27));
  struct Case {
    const char* name;
    std::string text;
    int maxDays;
    bool fires;
  };
  // Days are counted from the start of the stored day, not from the stored moment. A time at 23:59
  // yesterday is thus already more than one day old just after midnight, and three days ago counts
  // as between three and four days: past a limit of 2, within a limit of 5. Empty text does not
  // fire, but unreadable text does.
  const Case cases[] = {
      {"empty text", "", 1, false},
      {"unreadable text", "yesterday-ish", 1, true},
      {"earlier today", now.AddSeconds(-60).ToRoundTripString(offset), 1, false},
      {"a minute before midnight: a day and more ago from that day's start",
       midnight.AddSeconds(-60).ToRoundTripString(offset), 1, true},
      {"a minute after midnight", midnight.AddSeconds(60).ToRoundTripString(offset), 1, false},
      {"three days ago, two allowed", now.AddSeconds(-3 * 86400).ToRoundTripString(offset), 2, true},
      {"three days ago, five allowed", now.AddSeconds(-3 * 86400).ToRoundTripString(offset), 5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalyticsRevenueAds::CheckConditionDay(c.text, c.maxDays), c.fires) << c.name;
  }
}

TEST_F(Revenue, AnUnreadableStoredTimeReportsTheNextPaymentWhateverItsSize) {
  AnalyticsRevenueAds::SetTimeLogin(AdFormat::video_rewarded, "not a time");
  // 0.001 is far below any sum that fires by size, so the report can only come from the unreadable
  // time.
  Pay(0.001, AdFormat::video_rewarded);
  ASSERT_EQ(Count("ad_impression_threshold"), 1);
  EXPECT_DOUBLE_EQ(LastThresholdValue(), 0.001);
  EXPECT_TRUE(engine::DateTime::Parse(AnalyticsRevenueAds::GetTimeLogin(AdFormat::video_rewarded)))
      << "the report stamps a readable time";
}

TEST_F(Revenue, TheServerReportPostsOnePaymentAsAFormToTheConfiguredServer) {
  engine::testing::LoopbackServer server;
  Services().Settings.analyticsServer = server.address();
  gameManager->GameSetting.PackageName = "org.hideaway.game";
  AnalyticsRevenueAds::Init();
  Step();
  // Both ids are read again for the expected body, so the id must have arrived before the payment
  // is sent.
  ASSERT_FALSE(AnalyticsRevenueAds::firebaseId.empty()) << "the analytics id arrives a frame later";
  // The space in the source name makes the form encoding visible: it must arrive as %20.
  ImpressionData data{"US", "Local Network", "rewarded", "KLV_x3_keys", 0.035, "video_reward"};
  AnalyticsRevenueAds::SendEventServer(data, AdFormat::video_rewarded);
  // The request must have finished before the server's copy of it is read.
  engine::HttpClient::WaitForAll();
  Step();
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // check.
  EXPECT_EQ(server.request().rfind("POST /api/firebase_analystic ", 0), 0u) << server.request();
  // ad_format carries the text of the payment data, "video_reward", not a name made from the enum.
  // The placement is not part of this form.
  EXPECT_EQ(server.body(),
            "platform=0&packagename=org.hideaway.game&ad_platform=applovin&ad_source=Local%20Network"
            "&ad_unit_name=rewarded&ad_format=video_reward&currency=USD&value=0.035&appsflyer_id=" +
                AnalyticsRevenueAds::appsflyerId + "&firebase_id=" + AnalyticsRevenueAds::firebaseId);
}

}  // namespace
}  // namespace game::testing
