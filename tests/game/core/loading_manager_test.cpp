/*
 * Drives the loading manager through real scene loads from the fixture folder and checks the order
 * of what happens around them. A listener kept across loads and the scene actions append to one
 * shared list, so a single comparison shows start, finish and action in sequence. The set-up loads
 * scene 0, adds the listener and then fetches the manager; each test starts a load and steps
 * frames to carry it through.
 */
#include "game/core/loading_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/core/type_registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "game/core/event_global_manager.h"
#include "game_test_world.h"

namespace game {

std::vector<std::string> loadEvents;

// Listens to the load events from an object that survives the loads.
class LoadListener : public engine::Component {
 public:
  void OnEnable() override {
    EventGlobalManager::Instance()->OnStartLoadScene.AddListener<&LoadListener::Started>(*this);
    EventGlobalManager::Instance()->OnFinishLoadScene.AddListener<&LoadListener::Finished>(*this);
  }
  void Started() { loadEvents.push_back("start"); }
  // Records the scene that is active at the moment of the event, so "finish Gameplay" also shows
  // that the switch came before the listeners were told.
  void Finished() { loadEvents.push_back("finish " + engine::SceneManager::GetActiveScene().name()); }
};
ENGINE_COMPONENT(LoadListener) {}

namespace {

class LoadingManagerTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(std::string(HIDEAWAY_TEST_DIR) + "/game/core/fixtures/loading");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    loadEvents.clear();
    engine::GameObject& keeper = world().CreateGameObject("Keeper");
    world().DontDestroyOnLoad(keeper);
    keeper.AddComponent<LoadListener>();
    loading_ = LoadingManager::Instance();
  }
  void TearDown() override {
    engine::Assets::SetRoot(previousRoot_);
    GameTest::TearDown();
  }

  std::filesystem::path previousRoot_;
  LoadingManager* loading_ = nullptr;
};

TEST_F(LoadingManagerTest, LoadsOverSeveralFramesShowingProgressThenRunsTheScenesAction) {
  loading_->LoadScene(SCENE_INDEX::Gameplay, [] { loadEvents.push_back("action"); });
  // The start event is raised inside the call itself, before a frame has been stepped.
  EXPECT_EQ(loadEvents, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(loading_->isLoading());

  std::vector<float> progress;
  int framesInOldScene = 0;
  // Sixty frames are only a bound: the loop ends once the manager is done, and a load that hangs
  // fails the check below instead of running forever.
  for (int frame = 0; frame < 60 && loading_->isLoading(); ++frame) {
    Step();
    progress.push_back(loading_->progress());
    // Looked at after the step, so the frame that makes the switch is not counted. At 60 frames a
    // second the wait of 0.1 s is 6 frames.
    if (engine::SceneManager::GetActiveScene().name() == "Splash") ++framesInOldScene;
  }
  EXPECT_FALSE(loading_->isLoading());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_EQ(loadEvents, (std::vector<std::string>{"start", "finish Gameplay", "action"}));
  // A short wait (0.1 s) before the load begins, then the load's own steps, then the switch.
  EXPECT_GE(framesInOldScene, 6 + 1);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // Activation was allowed only once the load had come to its held point.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.89f && p < 1.f; }));
  EXPECT_FLOAT_EQ(progress.back(), 1.f);

  // The action stays registered for the next load of that scene.
  loadEvents.clear();
  // Gameplay is already the active scene here, and it is loaded again all the same, with both
  // events.
  loading_->LoadScene(SCENE_INDEX::Gameplay);
  Step(30);
  EXPECT_EQ(loadEvents, (std::vector<std::string>{"start", "finish Gameplay", "action"}));
}

TEST_F(LoadingManagerTest, AnEmptyActionWithOverrideClearsTheScenesAction) {
  loading_->SetSceneAction(SCENE_INDEX::Gameplay, [] { loadEvents.push_back("action"); });
  // The last argument is what makes the empty action count. Without it the registered action would
  // stay and run, as in the second load of the test above.
  loading_->LoadScene(SCENE_INDEX::Gameplay, {}, true);
  Step(30);
  EXPECT_EQ(loadEvents, (std::vector<std::string>{"start", "finish Gameplay"}));
}

TEST_F(LoadingManagerTest, AFailedLoadKeepsTheSceneClosesTheLoadingAndSkipsTheAction) {
  loading_->SetSceneAction(SCENE_INDEX::Bonus, [] { loadEvents.push_back("action"); });
  engine::LogCapture log;
  loading_->LoadScene(SCENE_INDEX::Bonus);
  Step(30);
  EXPECT_FALSE(loading_->isLoading());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
  // The finish event comes after a failed load too, so a listener cannot take it as proof that the
  // requested scene is active.
  EXPECT_EQ(loadEvents, (std::vector<std::string>{"start", "finish Splash"}));
  EXPECT_TRUE(log.Contains("scene Bonus could not be loaded", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
