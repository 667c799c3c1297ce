#pragma once
// A world for the services' tests: an empty event log, a game manager holding a saved record
// (switched off, so it loads no scene), the ad facade on its object with the mediation
// controller, and a network that is reachable unless a test says otherwise.
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/services/ad_network.h"
#include "engine/services/analytics_client.h"
#include "engine/services/event_log.h"
#include "engine/services/network_reachability.h"
#include "game/core/game_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/game_services.h"
#include "game/services/max_mediation_controller.h"

namespace game::testing {

class ServicesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::EventLog::OpenInMemory();
    engine::Network::SetInterfaceSource([] {
      return std::vector<engine::NetworkInterfaceState>{{"eth0", true, false, true}};
    });
    MakeGameManager();
  }
  void TearDown() override {
    engine::Network::SetInterfaceSource(nullptr);
    engine::Network::SetForcedOffline(false);
    GameTest::TearDown();
    engine::EventLog::Close();
  }

  // Switched off: its start-up sequence (which loads the gameplay scene) never runs.
  GameManager& MakeGameManager() {
    engine::GameObject& object = world().CreateGameObject("GameManager");
    object.SetActive(false);
    GameManager& manager = object.AddComponent<GameManager>();
    manager.Data.emplace();
    manager.GameSetting.InterAd = "inter";
    manager.GameSetting.RewardedAd = "rewarded";
    manager.GameSetting.BannerAd = "banner";
    manager.GameSetting.AOAListIds = {"aoa-high", "aoa-mid", "aoa-low"};
    manager.GameSetting.AdmobAndroidID = "app";
    gameManager = &manager;
    return manager;
  }

  // The services component with its settings, switched off: a test starts what it needs.
  GameServices& Services() {
    if (GameServices* existing = GameServices::ExistingInstance()) return *existing;
    engine::GameObject& object = world().CreateGameObject("GameServices");
    object.SetActive(false);
    GameServices& services = object.AddComponent<GameServices>();
    services.Settings.mediationSdkKey = "sdk-key";
    services.Settings.attributionDevKey = "Rt3uLq9WbXe2NvKp8GsJa4";
    services.Settings.analytics.dependencyCheckSeconds = 0.f;
    return services;
  }

  // Starts the services and waits until their set-up has run on the game thread.
  void StartServices() {
    Services().gameObject().SetActive(true);
    Step();  // Start: the dependency check runs on its worker
    engine::AnalyticsClient::WaitForDependencyCheck();
    Step();  // Update: the rest of the set-up
  }

  // The ad facade's object as the splash scene holds it, then the services' start-up (which
  // starts the facade and the app-open ads) on a network with `network`'s behaviour.
  AdManager& StartAds(const engine::AdNetworkSettings& network) {
    Services().Settings.adNetwork = network;
    engine::GameObject& object = world().CreateGameObject("AdManager");
    MaxMediationController& mediation = object.AddComponent<MaxMediationController>();
    AdManager& ads = object.AddComponent<AdManager>();
    ads.MaxMediation = &mediation;
    mediation.adsManager = &ads;
    StartServices();
    Step(2);  // the facade starts in the frame after the game shell's start-up, the SDK a frame on
    return ads;
  }
  MaxMediationController& Mediation() { return *AdManager::Instance()->MaxMediation.get(); }
  engine::LocalAdNetwork& Network() { return engine::LocalAdNetwork::Of(world()); }

  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

  // "client name" of each logged event, in order.
  static std::vector<std::string> Logged() {
    std::vector<std::string> names;
    for (const engine::LoggedEvent& e : engine::EventLog::Read()) {
      names.push_back(e.client + " " + e.name);
    }
    return names;
  }

  GameManager* gameManager = nullptr;
};

}  // namespace game::testing
