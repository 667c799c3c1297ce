/*
 * Runs one scene load through the loader component and watches its screen, its bar and its log
 * line from outside. The start scene is loaded first, the loader's object is then moved out of it,
 * and ten frames are stepped while the bar's value is recorded.
 */
#include "game/core/level_loader.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "game_test_world.h"

namespace game {
namespace {

class LevelLoaderTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Remembered before the root is changed, so that TearDown can put it back.
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(std::string(HIDEAWAY_TEST_DIR) + "/game/core/fixtures/loading");
  }
  void TearDown() override {
    engine::Assets::SetRoot(previousRoot_);
    GameTest::TearDown();
  }
  std::filesystem::path previousRoot_;
};

TEST_F(LevelLoaderTest, ShowsItsScreenAndFillsItsBarWhileTheSceneLoads) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  engine::GameObject& ui = world().CreateGameObject("Loader");
  // Without this the loader and its bar would go away with the old scene, and the checks after the
  // loop would read destroyed objects.
  world().DontDestroyOnLoad(ui);
  engine::GameObject& screen = world().CreateGameObject("LoadingScreen", &ui.transform());
  screen.SetActive(false);
  engine::Slider& bar = world().CreateGameObject("Bar", &ui.transform()).AddComponent<engine::Slider>();
  LevelLoader& loader = ui.AddComponent<LevelLoader>();
  loader.loadingScreen = &screen;
  loader.loadingBar = &bar;
  EXPECT_EQ(LevelLoader::Instance, &loader);

  engine::LogCapture log;
  loader.LoadLevel(1);
  EXPECT_TRUE(screen.activeSelf());
  std::vector<float> shown;
  for (int frame = 0; frame < 10; ++frame) {
    // Read before the step, so the first entry is the value right after LoadLevel.
    shown.push_back(bar.value());
    Step();
  }
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // The held load at 0.9 shows as a full bar.
  EXPECT_FLOAT_EQ(bar.value(), 1.f);
  EXPECT_TRUE(log.Contains("1.000000"));
}

}  // namespace
}  // namespace game
