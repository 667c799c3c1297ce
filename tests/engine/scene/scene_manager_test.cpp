// Scene switches by build index: at the frame's end, keeping objects marked to survive, and
// spread over frames with progress and held activation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "scene_test_support.h"

namespace {

using engine::SceneManager;
using scene_test::Recorder;
using scene_test::TempAssets;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr float kFrame = 1.f / 60.f;

// The fixture writes a build table with two good scenes and one that can't be loaded. No test here
// calls UseBuildTable; the manager reads scenes/build.json without it.
class SceneManagerTest : public testing::Test {
 protected:
  SceneManagerTest() {
    assets_.Write("scenes/build.json", R"({ "scenes": [
      { "name": "Splash", "file": "scenes/splash.json" },
      { "name": "Gameplay", "file": "scenes/gameplay.json" },
      { "name": "Bonus", "file": "scenes/broken.json" } ] })");
    assets_.Write("scenes/splash.json", R"({ "objects": [
      { "name": "Logo", "components": [ { "type": "Recorder" } ] },
      { "name": "Keeper", "components": [ { "type": "Recorder" } ] } ] })");
    assets_.Write("scenes/gameplay.json", R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Recorder" } ] } ] })");
    // Valid JSON with an unregistered component type, so the load fails on its content and not
    // because the file is missing or unreadable.
    assets_.Write("scenes/broken.json", R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })");
    // Keeps error lines only, so that tests can count failures without other messages getting in
    // the way.
    engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors_.emplace_back(line);
    });
    Recorder::log().clear();
  }
  // The sink captures this fixture, so it is removed here, before errors_ is destroyed and before
  // the world is torn down.
  ~SceneManagerTest() override { engine::log::SetSink(nullptr); }

  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (engine::Transform* root : SceneManager::GetActiveScene().roots()) {
      names.push_back(root->gameObject().name);
    }
    return names;
  }

  TempAssets assets_;
  engine::World world_;
  std::vector<std::string> errors_;
};

TEST_F(SceneManagerTest, BuildTableGivesTheIndices) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  std::string error;
  ASSERT_TRUE(SceneManager::LoadSceneNow(1, &error)) << error;
  // The scene file has no "name" and its stem is lower case, so this spelling comes from the build
  // table.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  // Three entries give the indices 0 to 2; one past the end and a negative index are both refused.
  EXPECT_FALSE(SceneManager::LoadSceneNow(3, &error));
  EXPECT_EQ(error, "no scene with build index 3 (scenes/build.json lists 3)");
  EXPECT_FALSE(SceneManager::LoadSceneNow(-1, &error));
}

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheFrameEndAndKeepsSurvivors) {
  ASSERT_TRUE(SceneManager::LoadSceneNow(0));
  // Takes "Keeper" out of the fate of its scene: it stays findable after the switch but is not a
  // root of the new scene.
  world_.DontDestroyOnLoad(*engine::GameObject::Find("Keeper"));
  std::vector<std::string> loaded;
  SceneManager::AddSceneLoadedListener([&](engine::Scene& scene) { loaded.push_back(scene.name()); });
  // Uses up the first Start calls of the Splash objects, so after the clear the log holds just
  // what the switch causes.
  world_.Step(kFrame);
  Recorder::log().clear();

  // This only requests the switch. The scene stays as it was until the end of the next step.
  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");  // not yet
  EXPECT_TRUE(loaded.empty());
  world_.Step(kFrame);

  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_THAT(loaded, ElementsAre("Gameplay"));
  EXPECT_THAT(RootNames(), ElementsAre("Level"));
  EXPECT_EQ(engine::GameObject::Find("Logo"), nullptr);
  ASSERT_NE(engine::GameObject::Find("Keeper"), nullptr);
  // The old scene goes away before the new one wakes up; the survivor is not disturbed.
  EXPECT_THAT(Recorder::log(), ElementsAre("Logo.OnDisable", "Logo.OnDestroy", "Level.Awake",
                                           "Level.OnEnable"));
  // The new scene woke at the end of the previous frame, so its Start comes with this one.
  Recorder::log().clear();
  world_.Step(kFrame);
  EXPECT_THAT(Recorder::log(), ElementsAre("Level.Start"));
}

// Tries two kinds of failure: index 2 is listed but its file can't be loaded, and index 9 is not
// listed. LoadScene gives the caller no result, so the reason goes to the error log during the
// step.
TEST_F(SceneManagerTest, AFailedLoadKeepsTheCurrentSceneAndSaysWhy) {
  ASSERT_TRUE(SceneManager::LoadSceneNow(1));
  SceneManager::LoadScene(2);
  world_.Step(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_NE(engine::GameObject::Find("Level"), nullptr);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("scenes/broken.json: /X: unknown component type \"Nope\""));

  errors_.clear();
  SceneManager::LoadScene(9);
  world_.Step(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("no scene with build index 9"));
}

TEST_F(SceneManagerTest, AsyncLoadSpreadsOverFramesAndWaitsWhileHeld) {
  ASSERT_TRUE(SceneManager::LoadSceneNow(0));
  auto operation = SceneManager::LoadSceneAsync(1);
  // Set before the first step, so the load can't reach activation before it is held.
  operation->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(operation->progress(), 0.f);

  std::vector<float> progress;
  for (int frame = 0; frame < 10; ++frame) {
    world_.Step(kFrame);
    progress.push_back(operation->progress());
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_NE(engine::GameObject::Find("Logo"), nullptr);  // the old scene runs meanwhile
  }
  // Loading adds 0.3 in each of three steps and then stops at 0.9. The remaining tenth stands for
  // activation, so 1 appears only once the scene has been switched.
  EXPECT_THAT(progress, ElementsAre(testing::FloatEq(0.3f), testing::FloatEq(0.6f),
                                    testing::FloatEq(0.9f), testing::FloatEq(0.9f),
                                    testing::FloatEq(0.9f), testing::FloatEq(0.9f),
                                    testing::FloatEq(0.9f), testing::FloatEq(0.9f),
                                    testing::FloatEq(0.9f), testing::FloatEq(0.9f)));
  EXPECT_EQ(engine::GameObject::Find("Level"), nullptr);  // loaded but not shown
  // The two are "Logo" and "Keeper". The Recorder on "Level" exists by now, but lookups skip it
  // while its scene is hidden.
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 2u);

  // Releasing the hold does nothing by itself; the next step activates the scene and removes the
  // old one.
  operation->allowSceneActivation = true;
  world_.Step(kFrame);
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.f);
  EXPECT_TRUE(operation->error().empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_NE(engine::GameObject::Find("Level"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Logo"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadThatFailsIsDoneWithItsError) {
  ASSERT_TRUE(SceneManager::LoadSceneNow(1));
  auto operation = SceneManager::LoadSceneAsync(2);
  // The limit of five frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  for (int frame = 0; frame < 5 && !operation->isDone(); ++frame) world_.Step(kFrame);
  EXPECT_TRUE(operation->isDone());
  EXPECT_THAT(operation->error(), HasSubstr("unknown component type \"Nope\""));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
  EXPECT_NE(engine::GameObject::Find("Level"), nullptr);

  // An index outside the table still yields an operation, already done and carrying its error,
  // without a step in between.
  auto outOfRange = SceneManager::LoadSceneAsync(7);
  EXPECT_TRUE(outOfRange->isDone());
  EXPECT_THAT(outOfRange->error(), HasSubstr("no scene with build index 7"));
}

TEST_F(SceneManagerTest, AMissingBuildTableIsReported) {
  // The fixture has written the table but not yet asked the manager for anything, so the file is
  // gone before it is first needed.
  std::filesystem::remove(assets_.root() / "scenes/build.json");
  std::string error;
  EXPECT_FALSE(SceneManager::LoadSceneNow(0, &error));
  EXPECT_EQ(error, "scenes/build.json: file not found");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
}

}  // namespace
