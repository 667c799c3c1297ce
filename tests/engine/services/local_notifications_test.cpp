/*
 * Tests the schedule of local notifications, which lives as JSON text under one key of the
 * preference store. A channel is registered first, then notifications are scheduled on it, listed,
 * cancelled or left until their moment passes. What counts as pending depends on the clock, so the
 * fixture pins it and opens an in-memory store before a test begins. Later tests write the stored
 * text by hand to reach damaged schedules and the limits of the identifiers.
 */
#include "engine/services/local_notifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log_capture.h"
#include "engine/prefs/player_prefs.h"

namespace engine {
namespace {

const DateTime kStart = DateTime::FromUnixTicks(1714551630LL * DateTime::kTicksPerSecond);

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    DateTime::PinNow(kStart);
  }
  void TearDown() override {
    DateTime::PinNow(std::nullopt);
    PlayerPrefs::Close();
  }
  static void RegisterGameChannel() {
    LocalNotifications::RegisterChannel({"Game", "Game channel", "Generic notifications", 4});
  }
  // The fire time counts from kStart and not from Now(), so moving the pinned clock does not shift
  // it.
  static LocalNotification In(double seconds, const std::string& text) {
    return {"", text, "icon_0", "icon_1", kStart.AddSeconds(seconds)};
  }
};

TEST_F(LocalNotificationsTest, ScheduleGivesNewIdentifiersAndCancelRemovesOnlyThatOne) {
  RegisterGameChannel();
  // The later one is scheduled first, so the order of Pending below must come from the fire times
  // and not from the order of the calls.
  const std::optional<int> later = LocalNotifications::Schedule("Game", In(600, "later"));
  const std::optional<int> sooner = LocalNotifications::Schedule("Game", In(60, "sooner"));
  ASSERT_TRUE(later && sooner);
  EXPECT_NE(*later, *sooner);

  std::vector<ScheduledNotification> pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].content.text, "sooner");  // soonest first
  EXPECT_EQ(pending[1].content.fireTime, kStart.AddSeconds(600));

  EXPECT_TRUE(LocalNotifications::Cancel(*sooner));
  // A second cancel of the same identifier finds nothing and says so.
  EXPECT_FALSE(LocalNotifications::Cancel(*sooner));
  pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, *later);
  // Identifiers are never handed out twice, even after a cancel.
  EXPECT_GT(*LocalNotifications::Schedule("Game", In(5, "third")), *sooner);
}

TEST_F(LocalNotificationsTest, AnUnregisteredChannelSchedulesNothing) {
  // Created before the call, so that the error logged during it is captured.
  LogCapture log;
  EXPECT_FALSE(LocalNotifications::Schedule("Nowhere", In(60, "lost")));
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  EXPECT_TRUE(log.Contains("no channel \"Nowhere\"", LogLevel::Error));
}

TEST_F(LocalNotificationsTest, ANotificationWhoseMomentHasComeIsDelivered) {
  RegisterGameChannel();
  LocalNotifications::Schedule("Game", In(60, "first"));
  LocalNotifications::Schedule("Game", In(120, "second"));
  // The clock stands exactly on the first fire time, and that notification is already gone: the
  // moment itself counts as delivered, not just the time after it.
  DateTime::PinNow(kStart.AddSeconds(60));
  const std::vector<ScheduledNotification> pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].content.text, "second");
  EXPECT_NE(LocalNotifications::DescribePending().find("second"), std::string::npos);
  DateTime::PinNow(kStart.AddSeconds(3600));
  EXPECT_EQ(LocalNotifications::DescribePending(), "No local notifications are pending.\n");
}

TEST_F(LocalNotificationsTest, TheScheduleSurvivesARestartOfTheStore) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hideaway-notifications-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // Replaces the in-memory store from SetUp. The channel is registered after this, so that it is
  // written to the folder too.
  ASSERT_TRUE(PlayerPrefs::Open(dir));
  RegisterGameChannel();
  const int id = *LocalNotifications::Schedule("Game", In(45000, "come back"));
  PlayerPrefs::Close();

  ASSERT_TRUE(PlayerPrefs::Open(dir));
  // No channel has been registered since the reopening, so the one checked below must have come
  // from the stored text.
  const std::vector<ScheduledNotification> pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, id);
  EXPECT_EQ(pending[0].channel, "Game");
  EXPECT_EQ(pending[0].content.largeIcon, "icon_1");
  EXPECT_EQ(LocalNotifications::Channels().at(0).importance, 4);
  PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}

TEST_F(LocalNotificationsTest, AnUnreadableScheduleIsKeptAsideAndAFreshOneStarts) {
  // 5000 arrays inside one another are valid JSON, but a reader that recurses without a depth
  // limit could exhaust the stack on them.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const std::string channel =
      R"("channels": [ { "id": "Game", "name": "G", "description": "", "importance": 4 } ])";
  const std::string entry = R"({ "channel": "Game", "title": "", "text": "t", "smallIcon": "",
                                 "largeIcon": "", "fireTime": )";
  // The first text is not valid JSON; the others parse but hold something unacceptable. The
  // identifier 4294967296 is 2^32, which would become 0 if cut to 32 bits, and a fire time in the
  // year 0 is one that DateTime::Parse refuses.
  for (const std::string& stored :
       {std::string("{\"nextId\": 4, \"pending\": [ broken"),
        // Beyond an int: once wrapped round to -1 instead of refused.
        "{ \"nextId\": 18446744073709551615, " + channel + ", \"pending\": [] }",
        "{ \"nextId\": 2, " + channel + ", \"pending\": [ " + entry + "\"2030-01-01T00:00:00Z\", \"id\": 4294967296 } ] }",
        "{ \"nextId\": 2, " + channel + ", \"pending\": [ " + entry + "\"0000-01-01T00:00:00Z\", \"id\": 1 } ] }",
        "{ \"nextId\": 2, " + channel + ", \"pending\": " + deep + " }"}) {
    // Cut to 160 characters because the deeply nested text is more than 10,000 long.
    SCOPED_TRACE(stored.substr(0, 160));
    // A new store for each text. The clock is pinned, so the backup key is the same every time and
    // an earlier backup could otherwise be mistaken for this one.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetString(LocalNotifications::kStoreKey, stored);
    LogCapture log;
    // Pending is the first call to read the stored text, so the error and the backup checked below
    // come from it.
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
    const std::string backup =
        std::string(LocalNotifications::kStoreKey) + ".unreadable." + kStart.ToRoundTripString();
    EXPECT_EQ(PlayerPrefs::GetString(backup), stored);
    // The fresh schedule works.
    RegisterGameChannel();
    EXPECT_TRUE(LocalNotifications::Schedule("Game", In(60, "after repair")));
  }
}

TEST_F(LocalNotificationsTest, ANewNotificationNeverTakesAnIdentifierStillPending) {
  // The stored counter says 3 while 3 is still pending. The new notification has to skip to 4, or
  // cancelling 3 could not tell the two apart.
  PlayerPrefs::SetString(LocalNotifications::kStoreKey,
                         R"({ "nextId": 3, "channels": [ { "id": "Game", "name": "G", "description": "",
                              "importance": 4 } ], "pending": [ { "id": 3, "channel": "Game", "title": "",
                              "text": "stored", "smallIcon": "", "largeIcon": "",
                              "fireTime": "2100-01-01T00:00:00Z" } ] })");
  EXPECT_EQ(LocalNotifications::Schedule("Game", In(60, "new")), 4);
  EXPECT_TRUE(LocalNotifications::Cancel(3));
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u) << "cancelling one leaves the other";
  EXPECT_EQ(LocalNotifications::Pending()[0].content.text, "new");
}

TEST_F(LocalNotificationsTest, IdentifiersGoRoundRatherThanPastTheLargestInt) {
  // The counter starts at 2147483647, the largest 32-bit int. That value is still handed out; the
  // next one is 1, not 0 or a negative number.
  PlayerPrefs::SetString(LocalNotifications::kStoreKey,
                         R"({ "nextId": 2147483647, "channels": [ { "id": "Game", "name": "G",
                              "description": "", "importance": 4 } ], "pending": [] })");
  EXPECT_EQ(LocalNotifications::Schedule("Game", In(60, "last")), std::numeric_limits<int>::max());
  EXPECT_EQ(LocalNotifications::Schedule("Game", In(60, "first again")), 1);
}

}  // namespace
}  // namespace engine
