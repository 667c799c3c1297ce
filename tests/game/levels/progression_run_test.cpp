// The game's own data, run as the program runs it: the splash scene starts the game and loads
// the gameplay scene through the loading manager, which shows the stored level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../core/game_test_world.h"
#include "engine/input/input.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/validators.h"
#include "engine/services/local_notifications.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/core/loading_manager.h"
#include "game/core/menu_button.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_buttons.h"
#include "game/levels/levels_manager.h"
#include "game/services/audio_assistant.h"

namespace game {
namespace {

// Drives the game only through its splash scene and stepped frames, so each start takes the path
// through the loading manager. The tests then read the result from the switched-on level objects
// and the stored prefs.
class ProgressionRun : public testing::GameTest {
 protected:
  // From the splash scene until the gameplay scene is in place and the loading has closed.
  void StartGame() {
    std::string error;
    // The splash scene is in place when this returns, but the gameplay scene arrives only over
    // later frames, hence the wait that follows. A failed assertion here leaves this helper, not
    // the test that called it.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0, &error)) << error;
    WaitForGameplay();
  }
  void WaitForGameplay() {
    // Both conditions are needed: the gameplay scene can be the active one while the loading
    // manager still reports loading. The limit of 300 frames turns a start that never finishes
    // into a failure instead of a hang.
    for (int frame = 0; frame < 300; ++frame) {
      Step();
      if (engine::SceneManager::GetActiveScene().name() == "Gameplay" &&
          !LoadingManager::Instance()->isLoading()) {
        return;
      }
    }
    FAIL() << "the gameplay scene did not come up";
  }
  static std::vector<std::string> ActiveLevels() {
    std::vector<std::string> active;
    const engine::GameObject* levels = engine::GameObject::Find("Levels");
    if (!levels) return active;
    for (const engine::Transform* child : levels->transform().children()) {
      // rfind with position 0 matches only at the start of the name, which leaves out the other
      // children of "Levels". activeSelf reads the child's own switch, and the names come back in
      // child order.
      if (child->gameObject().name.rfind("LEVEL ", 0) == 0 && child->gameObject().activeSelf()) {
        active.push_back(child->gameObject().name);
      }
    }
    return active;
  }
};

TEST_F(ProgressionRun, FromTheSplashToTheStoredLevelAndOnAcrossARestart) {
  StartGame();
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 1"}));
  EXPECT_EQ(engine::GameObject::Find("Levels")->transform().childCount(), 12 + 2);
  EXPECT_TRUE(GameManager::Instance()->GameInited);

  world().CreateGameObject("Next").AddComponent<NextButton>().GoToNextLevel();
  Step();
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 2"}));

  Restart();
  // Nothing picks a level after the restart, so "LEVEL 2" can only come from what was stored. The
  // progress is kept both as a name and as a number, and the two must agree.
  StartGame();
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 2");
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevelToShow), 2);
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 2"}));
  // The second start scheduled the come-back reminder.
  EXPECT_EQ(engine::LocalNotifications::Pending().size(), 1u);
}

TEST_F(ProgressionRun, InADevelopmentRunTheNKeySkipsToTheNextLevel) {
  StartGame();
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::N, true});
  Step(2);
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 1"})) << "inert in normal play";
  // The release goes in before the second press, so that the key goes down anew once the shortcuts
  // are on.
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::N, false});
  engine::Input::SetDevShortcuts(true);
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::N, true});
  Step(2);
  // The switch is static and not part of the test's world, so the test turns it off again before
  // its last checks.
  engine::Input::SetDevShortcuts(false);
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 2"}));
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 2");
}

TEST_F(ProgressionRun, BackToTheMenuStartsOverWithoutPilingUpManagers) {
  StartGame();
  world().CreateGameObject("Menu").AddComponent<MenuButton>().BackToMenu();
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
  // No scene is loaded by hand here: the splash scene has to bring the gameplay scene up again by
  // itself.
  WaitForGameplay();
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 1"}));
  Step();
  // Splash and gameplay have each been entered twice by now, so a manager kept from the first pass
  // beside a new one would make its count 2.
  EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<LoadingManager>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<EventGlobalManager>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<AudioAssistant>().size(), 1u);
  // The game manager and the panel sounds' player.
  EXPECT_EQ(EventGlobalManager::Instance()->OnUpdateSetting.listenerCount(), 2);
}

TEST(LevelFiles, TheShippedLevelsPassTheCheckAndABrokenCopyFailsNamingTheProblem) {
  const std::filesystem::path data = engine::Assets::Root();
  for (const auto& entry : std::filesystem::directory_iterator(data / "levels")) {
    const std::string file = "levels/" + entry.path().filename().string();
    const engine::DataCheck* check = engine::Validators::Find(file);
    // The check is dereferenced on the next line, so a level file without one has to end the test
    // here. An empty list of problems means that the file passed.
    ASSERT_NE(check, nullptr) << file;
    EXPECT_EQ((*check)(file), std::vector<std::string>{}) << file;
  }

  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("hideaway-broken-" + std::to_string(getpid()));
  std::filesystem::create_directories(copy / "levels");
  // Changing the root moves the asset folder as a whole, so the prefabs are linked in beside the
  // one altered level.
  std::filesystem::create_directory_symlink(data / "prefabs", copy / "prefabs");
  std::ifstream original(data / "levels" / "level03.level");
  std::string text((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
  // Swaps one character for another, so the row keeps its width and only the legend is broken. If
  // the file held no "#S", find would return npos and replace would throw.
  text.replace(text.find("#S"), 2, "#Q");
  // The temporary stream is destroyed at the end of the statement, which writes the file out
  // before the check reads it.
  std::ofstream(copy / "levels" / "level03.level") << text;
  engine::Assets::SetRoot(copy);
  const std::vector<std::string> problems =
      (*engine::Validators::Find("levels/level03.level"))("levels/level03.level");
  // The root is restored and the copy removed before the assertions, so a failure leaves neither
  // behind. remove_all deletes the link to the prefabs, not the prefabs themselves.
  engine::Assets::SetRoot(data);
  std::filesystem::remove_all(copy);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("levels/level03.level: line "), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("'Q' is not in the legend"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace game
