// A scene load behind the loading panel: the panel shows when the load is announced, its bar
// follows the load, and the loader hides it shortly after the new scene is in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log_capture.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "game/core/loading_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_loading.h"

namespace game::panel_testing {
namespace {

namespace fs = std::filesystem;

// An asset root of its own: two small scenes in the build table, the shipped UI prefabs.
class LoadingPanelTest : public ::testing::Test {
 protected:
  LoadingPanelTest()
      : previousRoot_(engine::Assets::Root()),
        root_(fs::temp_directory_path() /
              ("hideaway-loading-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    engine::Statics::ResetAll();
    fs::remove_all(root_);
    fs::create_directories(root_ / "prefabs");
    fs::copy(previousRoot_ / "prefabs/ui", root_ / "prefabs/ui", fs::copy_options::recursive);
    Write("scenes/build.json", R"({ "scenes": [ { "name": "Start", "file": "scenes/start.json" },
                                              { "name": "Next", "file": "scenes/next.json" } ] })");
    Write("scenes/start.json", R"({ "objects": [
        { "name": "EventGlobalManager", "components": [ { "type": "EventGlobalManager" } ] },
        { "prefab": "prefabs/ui/gui_root.json" },
        { "name": "LoadingManager", "components": [ { "type": "LoadingManager" } ] } ] })");
    Write("scenes/next.json", R"({ "objects": [ { "name": "Arrived" } ] })");
    engine::Assets::SetRoot(root_);
    world = std::make_unique<engine::World>();
    std::string error;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(0, &error)) << error;
    gui = GUIManager::Instance();
    gui->Init();
  }
  ~LoadingPanelTest() override {
    world.reset();
    engine::Statics::ResetAll();
    engine::Assets::SetRoot(previousRoot_);
    fs::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

  struct Frame {
    bool panelShown;
    float bar;
    bool arrived;
  };
  // Runs frames while the panel shows (at most two seconds), one record a frame.
  std::vector<Frame> RunLoad() {
    std::vector<Frame> frames;
    while (frames.size() < 120 && gui->LoadingUI->gameObject().activeSelf()) {
      world->Step(1.f / 60.f);
      frames.push_back({gui->LoadingUI->gameObject().activeSelf(),
                        gui->LoadingUI->progressSlider->value(),
                        engine::GameObject::Find("Arrived") != nullptr});
    }
    return frames;
  }

  fs::path previousRoot_;
  fs::path root_;
  std::unique_ptr<engine::World> world;
  GUIManager* gui = nullptr;
};

TEST_F(LoadingPanelTest, ShowsWhileTheSceneLoadsWithItsBarMovingThenHides) {
  LoadingManager* loader = LoadingManager::Instance();
  ASSERT_NE(loader, nullptr);
  loader->LoadScene(SCENE_INDEX::Gameplay);
  EXPECT_EQ(loader->loading, gui->LoadingUI);  // the panel manager's panel was taken
  ASSERT_TRUE(gui->LoadingUI->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(gui->LoadingUI->progressSlider->value(), 0.f);

  const std::vector<Frame> frames = RunLoad();
  ASSERT_FALSE(frames.empty());
  EXPECT_FALSE(frames.back().panelShown);
  EXPECT_TRUE(frames.back().arrived);

  std::vector<float> distinct;
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i].bar, frames[i - 1].bar) << "frame " << i;
  }
  for (const Frame& f : frames) {
    if (distinct.empty() || f.bar != distinct.back()) distinct.push_back(f.bar);
  }
  EXPECT_GE(distinct.size(), 3u) << "the bar moves through the load";
  EXPECT_FLOAT_EQ(frames.back().bar, 1.f);

  // The panel covered the switch: shown on the frame the new scene arrived, and for about
  // 0.05 s (three frames) after.
  size_t arrivedAt = 0;
  while (arrivedAt < frames.size() && !frames[arrivedAt].arrived) ++arrivedAt;
  ASSERT_LT(arrivedAt, frames.size());
  EXPECT_TRUE(frames[arrivedAt].panelShown);
  EXPECT_GE(frames.size() - 1 - arrivedAt, 3u);
  EXPECT_LE(frames.size() - 1 - arrivedAt, 5u);

  EXPECT_EQ(GUIManager::Instance(), gui);  // the UI root survived the load
}

TEST_F(LoadingPanelTest, AFailedLoadStillHidesThePanel) {
  fs::remove(root_ / "scenes/next.json");
  engine::LogCapture log;
  LoadingManager::Instance()->LoadScene(SCENE_INDEX::Gameplay);
  const std::vector<Frame> frames = RunLoad();
  EXPECT_TRUE(log.Contains("could not be loaded", engine::LogLevel::Error));
  ASSERT_FALSE(frames.empty());
  EXPECT_FALSE(frames.back().panelShown);
  EXPECT_FALSE(frames.back().arrived);
}

TEST_F(LoadingPanelTest, ASecondLoadStartsItsBarFromZero) {
  LoadingManager* loader = LoadingManager::Instance();
  loader->LoadScene(SCENE_INDEX::Gameplay);
  RunLoad();
  loader->LoadScene(SCENE_INDEX::Splash);
  EXPECT_TRUE(gui->LoadingUI->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(gui->LoadingUI->progressSlider->value(), 0.f);
  const std::vector<Frame> frames = RunLoad();
  EXPECT_FALSE(frames.back().panelShown);
  EXPECT_FALSE(frames.back().arrived);  // back at the start scene
}

}  // namespace
}  // namespace game::panel_testing
