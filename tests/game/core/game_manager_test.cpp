/*
 * Runs the game's start-up in a test world and checks what it leaves behind: the saved record, the
 * reminder notification, the frame rate and resolution, and the log-out time, along with the
 * answers about advertisements and the network. StartUp creates the managers, and Restart followed
 * by another StartUp stands for a later launch on the same store. The clock, notifications, screen
 * and network are static engine state, which the tests set and read directly.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/local_notifications.h"
#include "engine/services/network_reachability.h"
#include "game/core/config_manager.h"
#include "game/core/database.h"
#include "game/core/event_global_manager.h"
#include "game/core/loading_manager.h"
#include "game/core/push_notification_manager.h"
#include "game/core/stored_prefs.h"
#include "game/services/remote_config_manager.h"
#include "game_test_world.h"

namespace game {
namespace {

class GameManagerTest : public testing::GameTest {
 protected:
  // The splash scene's managers, in its order: the game manager's creation step is the start-up.
  GameManager& StartUp(int maxOfflineRemindMinute = 720) {
    // The configuration must be in place before the GameManager is added in the last line, because
    // adding it already runs the start-up that uses the delay.
    world().CreateGameObject("ConfigManager").AddComponent<ConfigManager>().Game.MaxOfflineRemindMinute =
        maxOfflineRemindMinute;
    world().CreateGameObject("EventGlobalManager").AddComponent<EventGlobalManager>();
    world().CreateGameObject("PushNotificationManager").AddComponent<PushNotificationManager>();
    world().CreateGameObject("LoadingManager").AddComponent<LoadingManager>();
    return world().CreateGameObject("GameManager").AddComponent<GameManager>();
  }

  // Reads the text in the store and not the manager's own copy, so a check on the result proves
  // that the data was saved. An unreadable record fails the test but gives a default one, so the
  // caller's checks can go on.
  static GameData StoredRecord() {
    std::optional<GameData> record = GameData::FromJson(StoredPrefs::Read(Keys::GameData));
    EXPECT_TRUE(record);
    return record.value_or(GameData{});
  }
};

TEST_F(GameManagerTest, FirstLaunchSavesTheDefaultRecordFirstAndOnlyAsksForNotifications) {
  {
    // The first step alone already leaves the record in the store.
    engine::GameObject& object = world().CreateGameObject("Not started");
    // On an inactive object the component's start-up does not run, so LoadGameData can be called
    // on its own.
    object.SetActive(false);
    object.AddComponent<GameManager>().LoadGameData();
    EXPECT_EQ(StoredRecord().ToJson(), GameData{}.ToJson());
  }
  Restart();
  // The restart keeps the store, so the record saved above would make the next start a later
  // launch. Emptying it makes this a first launch again.
  engine::PlayerPrefs::DeleteAll();

  GameManager& manager = StartUp();
  ASSERT_TRUE(manager.Data);
  const GameData saved = StoredRecord();
  EXPECT_EQ(saved.User.Money, 0);
  EXPECT_EQ(saved.User.Level, 1);
  EXPECT_EQ(saved.User.Name, "Player");
  EXPECT_EQ(saved.Setting.Sound, 1);
  EXPECT_EQ(saved.Setting.Haptic, 1);
  EXPECT_EQ(saved.Setting.HighPerformance, 1);
  // Permission was asked and the channel registered, but no reminder is scheduled yet.
  EXPECT_TRUE(saved.Setting.RequestedPN);
  EXPECT_TRUE(saved.Setting.EnablePN);
  EXPECT_TRUE(saved.Setting.AndroidPNIndexes.empty());
  EXPECT_TRUE(engine::LocalNotifications::Pending().empty());
  ASSERT_EQ(engine::LocalNotifications::Channels().size(), 1u);
  EXPECT_EQ(engine::LocalNotifications::Channels()[0].id, "GameNotification");
  EXPECT_TRUE(manager.GameInited);
}

TEST_F(GameManagerTest, EachLaterLaunchReplacesTheReminder) {
  StartUp();
  // Counts from 2 because the StartUp above was the first launch, which schedules nothing.
  for (int launch = 2; launch <= 3; ++launch) {
    Restart();
    // Launch 2 starts 200 seconds after the test's start time and launch 3 starts 300 seconds
    // after it. A reminder left over from the launch before would therefore show by its fire time,
    // or as a second pending entry.
    engine::DateTime::PinNow(testing::kTestStart.AddSeconds(launch * 100.0));
    const GameManager& manager = StartUp();
    // The default of 720 minutes is 43200 seconds, and a further 1800 seconds are added to it.
    EXPECT_EQ(manager.secondsToRemindComeback(), 45000);
    const std::vector<engine::ScheduledNotification> pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u) << "launch " << launch;
    EXPECT_EQ(pending[0].content.text, "More funny challenges ahead. Play now!");
    EXPECT_EQ(pending[0].content.fireTime, engine::DateTime::Now().AddSeconds(45000));
    EXPECT_EQ(pending[0].channel, "GameNotification");
    const GameData saved = StoredRecord();
    ASSERT_EQ(saved.Setting.AndroidPNIndexes.size(), 1u);
    // The id in the store has to be that of the reminder really pending, not the id of the one it
    // replaced.
    EXPECT_EQ(saved.Setting.AndroidPNIndexes.at(PushNotificationType::REMIND_COMEBACK), pending[0].id);
  }
}

TEST_F(GameManagerTest, TheReminderDelayFollowsTheConfiguration) {
  // This start only uses up the first launch. The delay is read after the second one: 60 minutes
  // give 3600 + 1800 = 5400 seconds.
  StartUp(60);
  Restart();
  EXPECT_EQ(StartUp(60).secondsToRemindComeback(), 60 * 60 + 1800);
}

TEST_F(GameManagerTest, SchedulingBeforeTheChannelIsRegisteredDoesNothing) {
  GameManager& manager = world().CreateGameObject("GameManager").AddComponent<GameManager>();
  // A completed first launch leaves EnablePN true, as the first-launch test shows, so it is set to
  // false by hand to get the state before the registration.
  manager.Data->Setting.EnablePN = false;
  PushNotificationManager::Instance()->ScheduleNotification(PushNotificationType::REMIND_COMEBACK,
                                                            "hello", 10);
  EXPECT_TRUE(manager.Data->Setting.AndroidPNIndexes.empty());
  EXPECT_TRUE(engine::LocalNotifications::Pending().empty());
}

TEST_F(GameManagerTest, AnUnreadableRecordIsKeptAsideAndAFreshOneStarts) {
  const std::string broken = R"({"User":{"Money":"a lot"}})";
  // Has to be written before StartUp, since the record is loaded during the start-up.
  StoredPrefs::Write(Keys::GameData, broken);
  engine::LogCapture log;
  GameManager& manager = StartUp();
  ASSERT_TRUE(manager.Data);
  EXPECT_EQ(manager.Data->User.Money, 0);
  // The key of the backup is made from the current time. The clock still stands at kTestStart
  // here, so the test can work out the same key.
  const std::string backupKey = Keys::UnreadableGameData(testing::kTestStart).text;
  EXPECT_EQ(engine::PlayerPrefs::GetString(backupKey), broken);
  EXPECT_TRUE(log.Contains("cannot be read", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains(backupKey, engine::LogLevel::Error));
  // The usual key holds a readable record again, so the next start does not meet the broken text a
  // second time.
  EXPECT_EQ(StoredRecord().User.Money, 0);
}

TEST_F(GameManagerTest, VersionTextAndStoreProductComeFromTheBuildSettings) {
  engine::GameObject& object = world().CreateGameObject("Settings only");
  object.SetActive(false);  // no start-up
  GameManager& manager = object.AddComponent<GameManager>();
  EXPECT_EQ(manager.GameVersion(), "1.0.1.0");
  EXPECT_EQ(manager.NoAdsId(), manager.GameSetting.PackageName + ".noads");
  // The settings are changed after the first calls, so both texts must be put together anew on
  // each call. "2.3", 14 and 5 are joined with dots to 2.3.14.5.
  manager.GameSetting.GameVersion = "2.3";
  manager.GameSetting.BundleVersion = 14;
  manager.GameSetting.BuildVersion = 5;
  manager.GameSetting.PackageName = "org.example.game";
  EXPECT_EQ(manager.GameVersion(), "2.3.14.5");
  EXPECT_EQ(manager.NoAdsId(), "org.example.game.noads");
}

TEST_F(GameManagerTest, AdvertisementsAreOffAfterTheNoAdsPurchaseOrWhenRemoteConfigurationSaysSo) {
  // No GameManager has been created at this point, so the static call has to manage without a
  // record and answers true.
  EXPECT_TRUE(GameManager::EnableAds());  // nothing known yet

  RemoteConfigManager& remote = *RemoteConfigManager::Instance();
  remote.AdsEnabled = false;
  EXPECT_FALSE(GameManager::EnableAds());  // even before any record is loaded
  remote.AdsEnabled = true;

  GameManager& manager = StartUp();
  EXPECT_TRUE(GameManager::EnableAds());
  // Each of the two reasons is tried while the other one allows advertisements, so either must be
  // enough by itself.
  manager.Data->User.PurchasedNoAds = true;
  EXPECT_FALSE(GameManager::EnableAds());
  manager.Data->User.PurchasedNoAds = false;
  remote.AdsEnabled = false;
  EXPECT_FALSE(GameManager::EnableAds());
}

TEST_F(GameManagerTest, TheNetworkIsThereWithAnInterfaceUpAndNeverOffline) {
  using engine::NetworkInterfaceState;
  // The two entries differ in their name and in the third flag. A list with only the first must
  // not count as a network.
  const NetworkInterfaceState loopback{"lo", true, true, true};
  const NetworkInterfaceState wifi{"wlan0", true, false, true};
  engine::Network::SetInterfaceSource([&] { return std::vector{loopback, wifi}; });
  EXPECT_TRUE(GameManager::NetworkAvailable());
  // The switch outweighs the interfaces: the source still reports the second one, yet the answer
  // becomes false.
  engine::Network::SetForcedOffline(true);
  EXPECT_FALSE(GameManager::NetworkAvailable());
  engine::Network::SetForcedOffline(false);
  engine::Network::SetInterfaceSource([&] { return std::vector{loopback}; });
  EXPECT_FALSE(GameManager::NetworkAvailable());
  // The source holds references to the two local variables, so it must be taken out before they go
  // out of scope.
  engine::Network::SetInterfaceSource(nullptr);
}

TEST_F(GameManagerTest, TheGraphicsSettingChoosesFrameRateAndResolution) {
  // Set before the start-up, so that 1280 x 720 is the full size: low performance halves it to 640
  // x 360, and high performance goes back to it.
  engine::Screen::SetResolution(1280, 720, false);
  GameManager& manager = StartUp();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);

  manager.Data->Setting.HighPerformance = 0;
  // The test does not call the manager; the event carries the change to it, which also shows that
  // the start-up added the listener.
  EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(engine::Screen::height(), 360);
  // Applying the same setting again does not halve the already halved size.
  EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
  EXPECT_EQ(engine::Screen::width(), 640);

  manager.Data->Setting.HighPerformance = 1;
  EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
  EXPECT_EQ(engine::Screen::width(), 1280);
  // Applying the setting several times must not add the listener again.
  EXPECT_EQ(EventGlobalManager::Instance()->OnUpdateSetting.listenerCount(), 1);
}

// A window resized by the player is the new full size: high performance keeps it, low
// performance halves it (once, however often the setting is applied).
TEST_F(GameManagerTest, TheGraphicsSettingFollowsAResizedWindow) {
  engine::Screen::SetResolution(1280, 720, false);
  GameManager& manager = StartUp();
  EventGlobalManager& events = *EventGlobalManager::Instance();
  const struct {
    const char* step;
    int resizeTo[2];  // {0, 0}: no resize before the setting is applied
    int highPerformance;
    int expected[2];
  } steps[] = {
      {"resized, high", {1600, 900}, 1, {1600, 900}},
      {"low", {0, 0}, 0, {800, 450}},
      {"low again", {0, 0}, 0, {800, 450}},
      {"resized while low", {1000, 600}, 0, {500, 300}},
      {"high again", {0, 0}, 1, {1000, 600}},
  };
  // The steps build on each other, so their order matters. At "resized while low" the window goes
  // from the halved 800 x 450 to 1000 x 600, which must count as a new full size and gives 500 x
  // 300. The last step then returns to 1000 x 600, not to the earlier 1600 x 900.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.resizeTo[0] != 0) engine::Screen::SetResolution(s.resizeTo[0], s.resizeTo[1], false);
    manager.Data->Setting.HighPerformance = s.highPerformance;
    events.OnUpdateSetting.Dispatch();
    EXPECT_EQ(engine::Screen::width(), s.expected[0]);
    EXPECT_EQ(engine::Screen::height(), s.expected[1]);
  }
}

TEST_F(GameManagerTest, PausingOrLosingFocusWritesTheLogOutTime) {
  GameManager& manager = StartUp();
  const struct {
    const char* what;
    void (*send)(engine::World&);
    bool writes;
  } cases[] = {
      {"pause", [](engine::World& w) { w.SendApplicationPause(true); }, true},
      {"resume", [](engine::World& w) { w.SendApplicationPause(false); }, false},
      {"focus lost", [](engine::World& w) { w.SendApplicationFocus(false); }, true},
      {"focus back", [](engine::World& w) { w.SendApplicationFocus(true); }, false},
      {"quit", [](engine::World& w) { w.SendApplicationQuit(); }, true},
  };
  double seconds = 0;
  for (const auto& c : cases) {
    const engine::DateTime before = StoredRecord().User.LastTimeLogOut;
    // The clock moves on by a minute before each event, so a time written by this event cannot
    // equal the one stored before, and a case that should not write is told apart from one that
    // does.
    seconds += 60;
    engine::DateTime::PinNow(testing::kTestStart.AddSeconds(seconds));
    c.send(world());
    const engine::DateTime after = StoredRecord().User.LastTimeLogOut;
    if (c.writes) {
      EXPECT_EQ(after, engine::DateTime::Now()) << c.what;
    } else {
      EXPECT_EQ(after, before) << c.what;
    }
  }
  // Holds because the last case, quit, writes the time. A case added after it that does not write
  // would break this check.
  EXPECT_EQ(manager.Data->User.LastTimeLogOut, engine::DateTime::Now());
}

TEST_F(GameManagerTest, DestroyChildrenSwitchesOffAndRemovesEveryChild) {
  engine::GameObject& parent = world().CreateGameObject("Parent");
  // A Ref turns false once its object is destroyed, so the children can still be asked about after
  // the step, when plain pointers would dangle.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (int i = 0; i < 3; ++i) {
    children.emplace_back(&world().CreateGameObject("Child", &parent.transform()));
  }
  GameManager::DestroyChildren(parent.transform());
  // The children are off at once but still exist here; they are gone only after the next step.
  // Code that runs in between can still reach them.
  for (const auto& child : children) EXPECT_FALSE(child->activeSelf());
  Step();
  for (const auto& child : children) EXPECT_FALSE(child);
  EXPECT_EQ(parent.transform().childCount(), 0);
  GameManager::DestroyChildren(parent.transform());  // nothing left: nothing happens
}

}  // namespace
}  // namespace game
