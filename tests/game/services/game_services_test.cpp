/*
 * Checks how the start of the services brings up analytics, advertisements and remote settings.
 * The tests change the simulated services' settings first, call StartServices, step time until the
 * answers are in, and then read the event log or the managers. What happens before the start
 * counts too: events logged then are lost, while the player's level is read at the start. Remote
 * values need two runs, because a fetched value is used from the following start on.
 */
#include "game/services/game_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/remote_config_client.h"
#include "game/services/analytic_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/remote_config_manager.h"
#include "services_fixture.h"

namespace game::testing {
namespace {

class StartUp : public ServicesTest {};

TEST_F(StartUp, EventsBeforeTheServicesAreReadyAreDroppedAndNeverSentLater) {
  AnalyticManager* analytics = AnalyticManager::Instance();
  analytics->LogEvent("KLV_RateAction", "result", "Yes");
  analytics->M_LogNoReward("KLV_x3_keys", "");
  EXPECT_FALSE(AnalyticManager::IsReady());
  // Set before the start, because the level is sent as a user property while the services come up.
  gameManager->Data->User.Level = 12;
  StartServices();
  ASSERT_TRUE(AnalyticManager::IsReady());
  analytics->LogEvent("win_level", AnalyticParam::level, std::to_string(12));
  analytics->LogWatchAds("KLV_x3_keys", 3);
  // The two events logged before the start are missing here. The three user properties of the
  // start come first, so index 2 below is the level and 3 and 4 are the events logged afterwards.
  EXPECT_EQ(Logged(), (std::vector<std::string>{
                          "user_property last_login", "user_property app_version",
                          "user_property current_level", "analytics win_level",
                          "analytics watch_ads"}));
  const std::vector<engine::LoggedEvent> events = engine::EventLog::Read();
  EXPECT_EQ(events[2].parameters[0].value, engine::EventValue(std::string("12")));
  EXPECT_EQ(events[3].parameters, (std::vector<engine::EventParameter>{{"level", std::string("12")}}))
      << "the level goes as text";
  // Unlike the level, the amount goes as a whole number, and a comparison with text would fail.
  EXPECT_EQ(events[4].parameters,
            (std::vector<engine::EventParameter>{{"Reason", std::string("KLV_x3_keys")},
                                                 {"Amount", int64_t{3}}}));
}

TEST_F(StartUp, AFailedDependencyCheckLeavesAnalyticsOffForTheRun) {
  // Has to be set before StartServices, which runs the check.
  Services().Settings.analytics.dependencyStatus = engine::DependencyStatus::UnavailableMissing;
  StartServices();
  // Gives the check some frames to finish, so a late success would be seen.
  Step(5);
  EXPECT_FALSE(AnalyticManager::IsReady());
  AnalyticManager::Instance()->LogEvent("win_level");
  EXPECT_TRUE(Logged().empty());
}

TEST_F(StartUp, TheStartUpStartsTheAdFacadeAndTheStartOfGameAppOpenAd) {
  Services().Settings.adNetwork.initSeconds = 0.f;
  Services().Settings.adNetwork.appOpen.loadSeconds = 0.5f;
  engine::GameObject& object = world().CreateGameObject("AdManager");
  MaxMediationController& mediation = object.AddComponent<MaxMediationController>();
  // The facade is given its mediation here by hand, and it must be set before the services start
  // and begin to use it.
  object.AddComponent<AdManager>().MaxMediation = &mediation;
  StartServices();
  // The network starts at once but the app-open ad takes 0.5 seconds, so after 0.1 nothing can be
  // showing. The next step brings the time to 0.6 seconds, past the load.
  StepSeconds(0.1f);
  EXPECT_TRUE(mediation.sdkInitialized());
  EXPECT_EQ(Network().showing(), nullptr);
  StepSeconds(0.5f);
  ASSERT_NE(Network().showing(), nullptr) << "the first app-open ad of the run is shown";
  EXPECT_EQ(Network().showing()->kind, engine::AdUnitKind::AppOpen);
  EXPECT_EQ(Network().showing()->unit, "aoa-high") << "the waterfall's first tier";
  EXPECT_TRUE(AppOpenAdManager::Instance().showFirstOpen);
}

// Uses a local file in place of the configuration server. A test that does not write the file runs
// without a server.
class RemoteValues : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    server = std::filesystem::temp_directory_path() /
             ("hideaway_remote_game_" + std::to_string(getpid()) + ".json");
  }
  void TearDown() override {
    // Removing a file that was not written is no error, so this also suits the test without a
    // server.
    std::filesystem::remove(server);
    ServicesTest::TearDown();
  }
  // One run of the game: the services start and the remote configuration has its answer.
  RemoteConfigManager& Run() {
    engine::RemoteConfigClient::SetServerFile(server);
    // The answer takes 0.1 seconds and Run steps 0.5, so the fetch is over when it returns,
    // whether it succeeded or not.
    engine::RemoteConfigClient::SetFetchLatency(0.1);
    StartServices();
    StepSeconds(0.5f);
    return *RemoteConfigManager::Instance();
  }
  std::filesystem::path server;
};

TEST_F(RemoteValues, FetchedValuesTakeEffectAtTheNextStart) {
  std::ofstream(server) << R"({ "AdsEnabled": false, "min_value_revenue": 0.5,
                                "WaterfallTierCount": 5, "TryGetAOATime": 30 })";
  RemoteConfigManager& first = Run();
  // Ready means that the fetch succeeded, not that its values are in use: the checks below still
  // find the defaults, for example 3 tiers and not 5.
  EXPECT_TRUE(first.RemoteConfigReady);
  EXPECT_TRUE(first.AdsEnabled) << "the first start uses the defaults";
  EXPECT_FLOAT_EQ(first.min_value_revenue, 0.1f);
  EXPECT_EQ(AppOpenAdManager::WaterfallTierCount, 3);
  EXPECT_TRUE(GameManager::EnableAds());

  // Restart begins the second run, which needs a game manager of its own. The server file is
  // unchanged, and the values fetched in the first run now apply.
  Restart();
  MakeGameManager();
  RemoteConfigManager& second = Run();
  EXPECT_FALSE(second.AdsEnabled);
  EXPECT_FLOAT_EQ(second.min_value_revenue, 0.5f);
  EXPECT_EQ(AppOpenAdManager::WaterfallTierCount, 5);
  EXPECT_EQ(AppOpenAdManager::TryGetAOATime, 30);
  EXPECT_FALSE(GameManager::EnableAds()) << "the operator switched advertisements off";
}

TEST_F(RemoteValues, WithoutAServerTheDefaultsStay) {
  RemoteConfigManager& remote = Run();
  // Code that waits for this flag must cope with it staying false for the whole run.
  EXPECT_FALSE(remote.RemoteConfigReady);
  EXPECT_TRUE(remote.AdsEnabled);
  EXPECT_EQ(remote.config_max_day_send_revenue, 1);
}

}  // namespace
}  // namespace game::testing
