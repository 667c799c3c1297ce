/*
 * Pins down the JSON text of the player's record in both directions: what ToJson writes, character
 * for character, and what FromJson accepts, fills up with defaults or refuses with a reason. One
 * known record and its expected text serve as the reference for both the writing and the reading
 * test. The fixture changes the time zone through the process environment and puts the earlier
 * state back after each test.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace game {
namespace {

// The local offset goes into the record's text, so these tests fix the time zone.
class GameDataText : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv gives null when TZ is not set, which leaves oldZone_ empty. The text is copied
    // because the setenv below may invalidate the pointer.
    if (const char* old = std::getenv("TZ")) oldZone_ = old;
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes a changed TZ into its own state here; without the call, conversions to
    // local time could go on using the old zone.
    tzset();
  }
  void TearDown() override {
    if (oldZone_) {
      setenv("TZ", oldZone_->c_str(), 1);
    } else {
      // If there was no TZ before, it has to be removed again: an empty value would not bring back
      // the system's default zone.
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> oldZone_;
};

// Money, Level, Sound and several others differ from the defaults, so a member that is skipped in
// writing or reading shows in the text. The quotes inside the name make the writer escape them.
GameData KnownRecord() {
  GameData record;
  record.User.Money = 120;
  record.User.Level = 3;
  record.User.Name = "Ana \"Fox\"";
  record.User.PurchasedNoAds = true;
  record.User.SessionPlayed = 9;
  // 2024-05-01T10:20:30.1234567 in Berlin (summer time).
  record.User.LastTimeLogOut =
      engine::DateTime::FromUnixTicks(1714551630LL * engine::DateTime::kTicksPerSecond + 1234567);
  record.User.Rated = true;
  record.Setting.Sound = 0;
  record.Setting.Haptic = 1;
  record.Setting.HighPerformance = 0;
  record.Setting.EnablePN = true;
  record.Setting.RequestedPN = true;
  record.Setting.AndroidPNIndexes[PushNotificationType::REMIND_COMEBACK] = 42;
  return record;
}

// The time works out like this: 1714551630 seconds are 08:20:30 UTC, and Berlin is two hours ahead
// in May, which gives 10:20:30 and the offset +02:00. The 1234567 extra ticks become the seven
// digits after the point, so trailing precision must not be rounded away.
constexpr const char* kKnownText =
    R"({"User":{"Money":120,"Level":3,"Name":"Ana \"Fox\"","PurchasedNoAds":true,)"
    R"("SessionPlayed":9,"LastTimeLogOut":"2024-05-01T10:20:30.1234567+02:00","Rated":true},)"
    R"("Setting":{"Sound":0,"Haptic":1,"HighPerformance":0,"EnablePN":true,"RequestedPN":true,)"
    R"("AndroidPNIndexes":{"REMIND_COMEBACK":42}}})";

TEST_F(GameDataText, AKnownRecordIsWrittenExactlyInTheStoredForm) {
  EXPECT_EQ(KnownRecord().ToJson(), kKnownText);
}

TEST_F(GameDataText, TheStoredFormReadsBackToTheSameRecord) {
  const std::optional<GameData> read = GameData::FromJson(kKnownText);
  ASSERT_TRUE(read);
  // Writing the record again compares all members of the text in one go; the two checks after it
  // look at the values themselves, without going through the writer.
  EXPECT_EQ(read->ToJson(), kKnownText);
  EXPECT_EQ(read->User.LastTimeLogOut, KnownRecord().User.LastTimeLogOut);
  EXPECT_EQ(read->Setting.AndroidPNIndexes.at(PushNotificationType::REMIND_COMEBACK), 42);
}

TEST_F(GameDataText, ARecordAtTheEdgesOfTimeIsWrittenInAFormThatReadsBack) {
  // West of Greenwich the first moment is local time in the year 0, east of it the last one is
  // in the year 10000: both are written so that the next start reads them again.
  for (const char* zone : {"America/New_York", "Asia/Tokyo"}) {
    // Replaces the zone set by the fixture. TearDown still restores the one that was there before
    // SetUp, so the loop need not clean up.
    setenv("TZ", zone, 1);
    tzset();
    // In Tokyo, nine hours ahead, the second moment is 08:59:59 on the first day of the year
    // 10000. The two texts also cover both ways to write UTC, as +00:00 and as Z.
    for (const char* moment : {"0001-01-01T00:00:00.0000000+00:00", "9999-12-31T23:59:59.9999999Z"}) {
      const std::string text = std::string(R"({"User":{"LastTimeLogOut":")") + moment + "\"}}";
      const std::optional<GameData> read = GameData::FromJson(text);
      ASSERT_TRUE(read) << moment;
      std::string error;
      const std::optional<GameData> again = GameData::FromJson(read->ToJson(), &error);
      ASSERT_TRUE(again) << zone << ": " << read->ToJson() << ": " << error;
      // The times are compared and not the texts, since the writer may choose another form than
      // the one that was read, as long as it means the same moment.
      EXPECT_EQ(again->User.LastTimeLogOut, read->User.LastTimeLogOut) << zone << " " << moment;
    }
  }
}

TEST_F(GameDataText, AFreshRecordHasTheDefaults) {
  const GameData fresh;
  const std::string text = fresh.ToJson();
  // The searched piece ends where the log-out time begins, because this test does not fix that
  // value. The second search picks up again at Setting.
  EXPECT_NE(text.find(R"("User":{"Money":0,"Level":1,"Name":"Player","PurchasedNoAds":false,)"
                      R"("SessionPlayed":0,"LastTimeLogOut":")"),
            std::string::npos);
  EXPECT_NE(text.find(R"("Setting":{"Sound":1,"Haptic":1,"HighPerformance":1,"EnablePN":false,)"
                      R"("RequestedPN":false,"AndroidPNIndexes":{}})"),
            std::string::npos);
}

TEST_F(GameDataText, MissingMembersKeepTheirDefaults) {
  struct Case {
    const char* what;
    const char* text;
  };
  // A Setting that is absent, null or empty must lead to the same defaults. Unknown members are
  // passed over here, whereas the configuration files refuse an unknown setting.
  const Case cases[] = {
      {"no Setting", R"({"User":{"Money":5,"Rated":true}})"},
      {"null Setting", R"({"User":{"Money":5,"Rated":true},"Setting":null})"},
      {"empty Setting", R"({"User":{"Money":5,"Rated":true},"Setting":{}})"},
      {"unknown members besides", R"({"User":{"Money":5,"Rated":true,"Pet":"cat"},"Extra":1})"},
  };
  for (const Case& c : cases) {
    const std::optional<GameData> read = GameData::FromJson(c.text);
    ASSERT_TRUE(read) << c.what;
    // The two members that were given must still arrive; otherwise a reader that returned a fresh
    // record for each text would pass the checks on the defaults.
    EXPECT_EQ(read->User.Money, 5) << c.what;
    EXPECT_TRUE(read->User.Rated) << c.what;
    EXPECT_EQ(read->User.Level, 1) << c.what;
    EXPECT_EQ(read->User.Name, "Player") << c.what;
    EXPECT_EQ(read->Setting.Sound, 1) << c.what;
    EXPECT_EQ(read->Setting.Haptic, 1) << c.what;
    EXPECT_EQ(read->Setting.HighPerformance, 1) << c.what;
    EXPECT_FALSE(read->Setting.EnablePN) << c.what;
    EXPECT_FALSE(read->Setting.RequestedPN) << c.what;
    EXPECT_TRUE(read->Setting.AndroidPNIndexes.empty()) << c.what;
  }
}

TEST_F(GameDataText, TextThatIsNoRecordIsRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The numbers probe different limits: 1.5 is not whole, 99999999999 does not fit in 32 bits, and
  // 18446744073709551615 is 2^64 - 1, which an unchecked conversion to a signed type would turn
  // into -1. 3e26 is beyond 64 bits altogether. Among the times, 00:30 at +01:00 is 23:30 UTC on
  // the day before, so the offset alone pushes it out of range.
  const Case cases[] = {
      {"", "line 1"},
      {"{\"User\":{\"Money\":1", "line 1"},
      {"[1,2]", "expected an object"},
      {R"({"User":"Ana"})", "\"User\": expected an object"},
      {R"({"User":{"Money":"lots"}})", "\"User.Money\": expected an integer"},
      {R"({"User":{"Money":1.5}})", "\"User.Money\": expected an integer"},
      {R"({"User":{"Money":99999999999}})", "\"User.Money\": expected an integer"},
      {R"({"User":{"Money":18446744073709551615}})", "\"User.Money\": expected an integer"},
      {R"({"User":{"Money":3e26}})", "\"User.Money\": expected an integer"},
      {R"({"Setting":{"AndroidPNIndexes":{"REMIND_COMEBACK":18446744073709551615}}})", "is not an integer"},
      {R"({"User":{"Rated":1}})", "\"User.Rated\": expected true or false"},
      {R"({"User":{"Name":7}})", "\"User.Name\": expected a string"},
      {R"({"User":{"LastTimeLogOut":"yesterday"}})", "\"User.LastTimeLogOut\": expected a date-time"},
      // Before the first moment a record can hold, however the offset puts it.
      {R"({"User":{"LastTimeLogOut":"0000-12-31T23:59:59.0000000+00:00"}})", "\"User.LastTimeLogOut\": expected a date-time"},
      {R"({"User":{"LastTimeLogOut":"0001-01-01T00:30:00.0000000+01:00"}})", "\"User.LastTimeLogOut\": expected a date-time"},
      {R"({"Setting":{"AndroidPNIndexes":[1]}})", "\"Setting.AndroidPNIndexes\""},
      {R"({"Setting":{"AndroidPNIndexes":{"REMIND_LATER":3}}})", "\"REMIND_LATER\" is not a notification type"},
      {R"({"Setting":{"AndroidPNIndexes":{"REMIND_COMEBACK":"x"}}})", "is not an integer"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so that a reason left by an earlier case cannot satisfy the search
    // for this one.
    std::string error;
    EXPECT_FALSE(GameData::FromJson(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace
}  // namespace game
