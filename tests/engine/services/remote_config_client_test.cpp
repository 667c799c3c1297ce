/*
 * Runs the remote config client against a local JSON file that plays the server. World steps drive
 * the callbacks: a fetch reads the file, and an activation then makes its values visible and
 * stores them in PlayerPrefs. Client and prefs are static, so each test resets them before and
 * after and keeps the prefs in memory.
 */
#include "engine/services/remote_config_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"

namespace engine {
namespace {

using nlohmann::json;

class RemoteConfigClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    PlayerPrefs::OpenInMemory();
    // The process id keeps test processes running side by side from overwriting each other's file.
    server = std::filesystem::temp_directory_path() /
             ("hideaway_remote_" + std::to_string(getpid()) + ".json");
    RemoteConfigClient::SetServerFile(server);
    RemoteConfigClient::SetFetchLatency(0.1);
  }
  void TearDown() override {
    std::filesystem::remove(server);
    PlayerPrefs::Close();
    Statics::ResetAll();
  }
  void Serve(const std::string& text) { std::ofstream(server) << text; }
  // Fetches, then activates; what a value read between the two would have given.
  json FetchAndActivate(const std::string& key, FetchOutcome* outcome = nullptr) {
    bool fetched = false;
    RemoteConfigClient::FetchAsync(0.0, [&](FetchOutcome o) {
      fetched = true;
      if (outcome) *outcome = o;
    });
    // The 0.1 s latency is about 6 frames; the limit of 20 makes a lost callback fail the test
    // instead of hanging it.
    for (int i = 0; i < 20 && !fetched; ++i) world.Step(1.f / 60.f);
    EXPECT_TRUE(fetched);
    const json before = RemoteConfigClient::GetValue(key);
    bool activated = false;
    RemoteConfigClient::ActivateAsync([&](bool) { activated = true; });
    world.Step(1.f / 60.f);
    EXPECT_TRUE(activated);
    return before;
  }
  World world;
  std::filesystem::path server;
};

TEST_F(RemoteConfigClientTest, AFetchedValueIsReadOnlyAfterItsActivationAndSurvivesARestart) {
  RemoteConfigClient::SetDefaultsAsync({{"AdsEnabled", true}}, nullptr);
  EXPECT_EQ(RemoteConfigClient::GetValue("AdsEnabled"), true);
  Serve(R"({ "AdsEnabled": false })");
  EXPECT_EQ(FetchAndActivate("AdsEnabled"), true) << "read before activation: the default";
  EXPECT_EQ(RemoteConfigClient::GetValue("AdsEnabled"), false);

  // Only the client's own statics are dropped. PlayerPrefs stays open, and the default is set to
  // true again below, so a false can only come from the stored set.
  RemoteConfigClient::ResetStatics();  // the next start: the active set comes from the store
  RemoteConfigClient::SetDefaultsAsync({{"AdsEnabled", true}}, nullptr);
  EXPECT_EQ(RemoteConfigClient::GetValue("AdsEnabled"), false);
}

TEST_F(RemoteConfigClientTest, AnUnreachableOrBrokenServerFaultsTheFetchAndKeepsTheActiveValues) {
  // The empty text stands for no file at all, since it is removed and not written again. The other
  // two are malformed JSON and valid JSON that is not an object.
  for (const char* text : {"", "{ not json", "[1, 2]"}) {
    SCOPED_TRACE(text);
    std::filesystem::remove(server);
    if (*text) Serve(text);
    RemoteConfigClient::SetDefaultsAsync({{"TryGetAOATime", -1}}, nullptr);
    // Starts at the opposite of the expected result, so the check fails unless the callback really
    // reports the fault.
    FetchOutcome outcome = FetchOutcome::Completed;
    FetchAndActivate("TryGetAOATime", &outcome);
    EXPECT_EQ(outcome, FetchOutcome::Faulted);
    EXPECT_EQ(RemoteConfigClient::info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(RemoteConfigClient::GetValue("TryGetAOATime"), -1);
  }
}

}  // namespace
}  // namespace engine
