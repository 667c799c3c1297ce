// The scene UI registry: what it publishes when created, the keys banner's lifetime and the
// no-internet overlay following reachability frame by frame.
#include "game/ui/ui_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/services/network_reachability.h"

namespace game::panel_testing {
namespace {

// Wires a UIController under a switched-off canvas, so a test can still change its fields before
// SetActive(true) lets it start. Requests then go in through class-wide state
// (ActivateKeysCollectedUI, the forced-offline switch), and Frames gives the controller time to
// answer them on its screens. That state outlives a world, so the statics are reset both before
// and after each test.
class UIControllerTest : public ::testing::Test {
 protected:
  UIControllerTest() {
    engine::Statics::ResetAll();
    canvas = &world.CreateGameObject("Canvas");
    canvas->SetActive(false);  // the registry wakes once its fields are set, as after a load
    controller = &canvas->AddComponent<UIController>();
    controller->mainMenuUI = &Screen("MainMenuUI");
    controller->storeUI = &Screen("StoreUI");
    controller->keysCollectedUI = &Screen("KeysCollectedUI");
    controller->noInternetUI = &Screen("NoInternetUI");
    controller->keysCollectedUIDuration = 1.f;
  }
  // The body runs before the members are destroyed, so the world still exists while the statics
  // are reset. A forced-offline switch left on would carry over into later tests.
  ~UIControllerTest() override {
    engine::Network::SetForcedOffline(false);
    engine::Statics::ResetAll();
  }

  // Each screen starts switched off, so a test that finds one active knows the controller opened
  // it.
  engine::GameObject& Screen(const std::string& name) {
    engine::GameObject& screen = world.CreateGameObject(name, &canvas->transform());
    screen.SetActive(false);
    return screen;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(1.f / 60.f);
  }

  engine::World world;
  engine::GameObject* canvas = nullptr;
  UIController* controller = nullptr;
};

TEST_F(UIControllerTest, OnCreationItPublishesItsScreensAndOpensTheMainMenu) {
  // Without this stale value the last check would pass even if creation never cleared the flag.
  UIController::isKeysCollectedUIActive = true;  // left over from a previous scene
  canvas->SetActive(true);
  EXPECT_EQ(UIController::instance.get(), controller);
  EXPECT_EQ(UIController::storeUIStatic, controller->storeUI);
  EXPECT_EQ(UIController::noInternetUIStatic, controller->noInternetUI);
  EXPECT_FALSE(UIController::rateUIStatic);  // not set in the scene
  EXPECT_TRUE(controller->mainMenuUI->activeSelf());
  EXPECT_FALSE(UIController::isKeysCollectedUIActive);
}

TEST_F(UIControllerTest, TheKeysBannerShowsForItsDurationThenClearsTheRequest) {
  canvas->SetActive(true);
  engine::GameObject& banner = *controller->keysCollectedUI;
  UIController::ActivateKeysCollectedUI();
  EXPECT_FALSE(banner.activeSelf());  // served in the next frame
  Frames(1);
  EXPECT_TRUE(banner.activeSelf());
  // The frame before showed the banner; 58 frames make about 0.97 s, still short of the 1 s
  // duration. The three further frames bring it to 61, about 1.02 s.
  Frames(57);
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_TRUE(UIController::isKeysCollectedUIActive);
  Frames(3);  // a second in all (sixty frame times sum to just under one)
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_FALSE(UIController::isKeysCollectedUIActive);
  EXPECT_FLOAT_EQ(controller->keysCollectedUITimer, 0.f);
  Frames(5);
  EXPECT_FALSE(banner.activeSelf());
}

TEST_F(UIControllerTest, TheNoInternetOverlayFollowsReachabilityFromTheNextFrame) {
  canvas->SetActive(true);
  engine::GameObject& overlay = *controller->noInternetUI;
  engine::Network::SetForcedOffline(true);
  EXPECT_FALSE(overlay.activeSelf());
  Frames(1);
  EXPECT_TRUE(overlay.activeSelf());
  Frames(3);
  EXPECT_TRUE(overlay.activeSelf());

  engine::Network::SetForcedOffline(false);
  // Lifting the override brings back the machine's real reachability, so the overlay can be
  // expected to close only where there is a network.
  if (engine::Network::reachability() == engine::NetworkReachability::NotReachable) {
    GTEST_SKIP() << "this machine has no network of its own to come back to";
  }
  Frames(1);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(UIControllerTest, ARegistryWithoutOverlaysRunsWithoutThem) {
  // The fields are cleared while the canvas is still off, so the controller never starts with
  // these two screens.
  controller->keysCollectedUI = nullptr;
  controller->noInternetUI = nullptr;
  canvas->SetActive(true);
  engine::Network::SetForcedOffline(true);
  UIController::ActivateKeysCollectedUI();
  // 90 frames are 1.5 s, longer than the 1 s banner duration, so a request must be gone by then
  // even with no banner to show.
  Frames(90);
  EXPECT_FALSE(UIController::isKeysCollectedUIActive);
}

}  // namespace
}  // namespace game::panel_testing
