// The shipped game from start-up into the gameplay scene: the loading panel covers the load, the
// gameplay canvas publishes its 24 screens, and its overlays work on the real layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/network_reachability.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/controll_blocker_controller.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_notification.h"

namespace game::panel_testing {
namespace {

// Boots the game from build scene 0 in an in-memory save and steps it until the loading panel
// hides, so the test bodies begin in the gameplay scene. The constructor records what the panel
// did on the way, and the first test only reads those two flags. The others reach the screens
// through UIController's static references, switch them or the network, and step frames where time
// has to pass. Statics and preferences outlive a world, so both ends of the fixture reset them.
class GameplayCanvasTest : public ::testing::Test {
 protected:
  // The world is a member with an initialiser, so it already exists when this body loads the
  // scene.
  GameplayCanvasTest() {
    engine::Statics::ResetAll();
    engine::PlayerPrefs::OpenInMemory();
    std::string error;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(0, &error)) << error;
    // Start-up loads the gameplay scene behind the loading panel.
    GUIManager* gui = GUIManager::Instance();
    // Read before the first frame is stepped; a frame later the answer could already be about the
    // load's progress.
    loadingShownAtStart = gui->LoadingUI && gui->LoadingUI->gameObject().activeSelf();
    // Stops as soon as the panel hides. The cap of 300 frames, five seconds of game time, turns a
    // load that never ends into a failed flag instead of a hang.
    for (int frame = 0; frame < 300 && gui->LoadingUI->gameObject().activeSelf(); ++frame) {
      Frames(1);
    }
    loadingHiddenAfter = !gui->LoadingUI->gameObject().activeSelf();
  }
  ~GameplayCanvasTest() override {
    world.reset();  // its objects may still save on the way out
    // The forced state is global, not part of the world, so it would carry over into the next
    // test.
    engine::Network::SetForcedOffline(false);
    engine::Statics::ResetAll();
    engine::PlayerPrefs::Close();
  }

  // The step is fixed at 1/60 s, so a frame count is a time: 60 frames make one second whatever
  // the machine's speed.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step(1.f / 60.f);
  }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  bool loadingShownAtStart = false;
  bool loadingHiddenAfter = false;
};

TEST_F(GameplayCanvasTest, StartUpShowsTheLoadingPanelUntilTheGameplaySceneIsIn) {
  EXPECT_TRUE(loadingShownAtStart);
  EXPECT_TRUE(loadingHiddenAfter);
  // The constructor asked for scene 0 only, so the move to this scene was made by the start-up
  // code during the stepped frames.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay");
  // The splash camera went with its scene; the manager took the new one.
  EXPECT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(GUIManager::Instance()->MainCamera.get(), engine::Camera::main());
}

TEST_F(GameplayCanvasTest, EveryScreenIsPublishedUnderItsName) {
  // An assertion, since the canvas is dereferenced below and a null one would crash the run.
  ASSERT_TRUE(UIController::instance);
  const struct {
    // A reference to the static itself, so the table reads the live value and copies no handle.
    const engine::Ref<engine::GameObject>& published;
    const char* name;
  } screens[] = {
      {UIController::adUIStatic, "AdUI"},
      {UIController::itemRecvUIStatic, "ItemRecvUI"},
      {UIController::rewardUIStatic, "RewardUI"},
      {UIController::progressRewardUIStatic, "ProgressRewardUI"},
      {UIController::maskStatic, "Mask"},
      {UIController::mainMenuUIStatic, "MainMenuUI"},
      {UIController::backRoomOfferUIStatic, "BackRoomOfferUI"},
      {UIController::keysCollectedUIStatic, "KeysCollectedUI"},
      {UIController::buffButtonStatic, "BuffButton"},
      {UIController::buffManagerUIStatic, "BuffManagerUI"},
      {UIController::noInternetUIStatic, "NoInternetUI"},
      {UIController::settingUIStatic, "SettingUI"},
      {UIController::inGameUIStatic, "InGameUI"},
      {UIController::roleShowUIStatic, "RoleShowUI"},
      {UIController::controllerLayoutStatic, "ControllerLayout"},
      {UIController::tutorial0UIStatic, "Tutorial0UI"},
      {UIController::tutorial1UIStatic, "Tutorial1UI"},
      {UIController::tutorial2UIStatic, "Tutorial2UI"},
      {UIController::controlBlockerStatic, "ControlBlocker"},
      {UIController::luckyWheelUIStatic, "LuckyWheelUI"},
      {UIController::storeUIStatic, "StoreUI"},
      {UIController::rateUIStatic, "RateUI"},
      {UIController::notificationsUIStatic, "NotificationsUI"},
      {UIController::giftBoxUIStatic, "GiftBoxUI"},
  };
  const engine::Transform& canvas = UIController::instance->transform();
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    ASSERT_TRUE(screen.published);
    EXPECT_EQ(screen.published->name, screen.name);
    // Comparing parent addresses demands a direct child of the canvas; a screen nested one level
    // deeper would fail.
    EXPECT_EQ(screen.published->transform().parent(), &canvas);
  }
  EXPECT_TRUE(UIController::mainMenuUIStatic->activeSelf());
  EXPECT_NE(canvas.gameObject().GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(GameplayCanvasTest, GoingOfflineShowsTheOverlayAndComingBackHidesIt) {
  engine::GameObject& overlay = *UIController::noInternetUIStatic;
  engine::Network::SetForcedOffline(true);
  // Nothing here opens the overlay by hand: one frame must be enough for the game to notice the
  // change.
  Frames(1);
  EXPECT_TRUE(overlay.activeInHierarchy());
  engine::Network::SetForcedOffline(false);
  // Lifting the override only brings back the machine's real state. If that is offline too, the
  // overlay rightly stays and the last check would prove nothing.
  if (engine::Network::reachability() == engine::NetworkReachability::NotReachable) {
    GTEST_SKIP() << "this machine has no network of its own to come back to";
  }
  Frames(1);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(GameplayCanvasTest, TheNotificationBoxShowsItsTextForItsLifetime) {
  engine::GameObject& box = *UIController::notificationsUIStatic;
  // Text and lifetime are set before the box is activated, while it is still hidden.
  UINotification::InitNotification("No Video reward! Please try again later!", 2.f);
  box.SetActive(true);
  // Walks the shipped layout by child index, so reordering children in the scene data breaks this
  // line even if the box looks the same.
  const engine::Text* text = box.transform().GetChild(0)->GetChild(0)->GetChild(1)->GetChild(0)
                                 ->gameObject().GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "No Video reward! Please try again later!");
  // A 2 s lifetime is 120 frames. After 115 (about 1.92 s) the box must still show, and after 125
  // (about 2.08 s) it must be gone, leaving five frames of slack either side.
  Frames(115);
  EXPECT_TRUE(box.activeSelf());
  Frames(10);
  EXPECT_FALSE(box.activeSelf());
}

TEST_F(GameplayCanvasTest, TheControlBlockerDimsTheFiveHudElements) {
  ControllBlockerController* blocker =
      UIController::controlBlockerStatic->GetComponent<ControllBlockerController>();
  ASSERT_NE(blocker, nullptr);
  const engine::Ref<engine::CanvasGroup> elements[] = {
      blocker->elementHidersRemain, blocker->elementBuffManager, blocker->elementButtonSetting,
      blocker->elementButtonBuff, blocker->elementTimerContainer};
  // No frame is stepped before the checks, so the alphas have to change within SetActive itself,
  // and again on the way back.
  UIController::controlBlockerStatic->SetActive(true);
  for (const auto& element : elements) {
    ASSERT_TRUE(element);
    EXPECT_FLOAT_EQ(element->alpha, 0.f);
  }
  UIController::controlBlockerStatic->SetActive(false);
  for (const auto& element : elements) EXPECT_FLOAT_EQ(element->alpha, 1.f);
}

}  // namespace
}  // namespace game::panel_testing
