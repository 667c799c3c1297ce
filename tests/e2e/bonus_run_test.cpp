// The bonus level played whole, headless, as a player meets it: LEVEL 5 won, the offer taken,
// the bonus scene reached through the loading screen, a run steered by scripted input towards
// the escape point until the exit or the end of time, the gold taken, and the game going on
// with LEVEL 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/bonus/distance_meter.h"
#include "game/core/stored_prefs.h"
#include "game/levels/levels_manager.h"
#include "game/player/player.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_loading.h"
#include "program_run.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class BonusRun : public ::testing::Test {
 protected:
  BonusRun() {
    engine::Statics::ResetAll();
    engine::PlayerPrefs::OpenInMemory();
  }
  ~BonusRun() override {
    world.reset();
    engine::Statics::ResetAll();
    engine::PlayerPrefs::Close();
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
      if (done()) return true;
      world->Step(1.f / 60.f);
    }
    return done();
  }
  // A path of names from an active root, through objects that may be switched off.
  static GameObject* Object(const std::string& root, const std::string& path) {
    GameObject* top = GameObject::Find(root);
    engine::Transform* found = top ? top->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  static void Click(GameObject* button) {
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static bool LoadingShown() {
    const game::GUIManager* gui = game::GUIManager::Instance();
    return gui && gui->LoadingUI && gui->LoadingUI->gameObject().activeInHierarchy();
  }
  // One frame of the scripted player: turn towards the escape point and run; when a wall holds
  // the player back, run along it for a while.
  void SteerTowardsTheExit() {
    const GameObject* exit = GameObject::Find("EscapePoint(Clone)");
    const engine::Transform& body = game::Player::Instance->transform();
    if (!exit) {
      engine::Input::QueueEvent(engine::AxisEvent{"Vertical", 0.f});
      engine::Input::QueueEvent(engine::AxisEvent{"Horizontal1", 0.f});
      return;
    }
    Vector3 to = exit->transform().position() - body.position();
    to.y = 0.f;
    if (detourFrames > 0) {
      --detourFrames;
      to = Vector3(to.z, 0.f, -to.x) * detourSide;  // a right angle off the straight way
    }
    const float angle = engine::math::SignedAngle(body.forward(), glm::normalize(to), Vector3(0.f, 1.f, 0.f));
    engine::Input::QueueEvent(engine::AxisEvent{"Horizontal1", std::clamp(angle / 20.f, -1.f, 1.f)});
    engine::Input::QueueEvent(engine::AxisEvent{"Vertical", std::abs(angle) < 60.f ? 1.f : 0.2f});
    if (++framesSinceCheck == 30) {
      if (glm::distance(body.position(), lastCheck) < 1.f && detourFrames == 0) {
        detourFrames = 90;
        detourSide = -detourSide;
      }
      lastCheck = body.position();
      framesSinceCheck = 0;
    }
  }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  int detourFrames = 0;
  float detourSide = 1.f;
  int framesSinceCheck = 0;
  Vector3 lastCheck{0.f};
};

TEST_F(BonusRun, FromLevelFiveWonThroughTheBonusRunToLevelSix) {
  game::StoredPrefs::Write(game::Keys::CurrentLevel, "LEVEL 5");
  game::StoredPrefs::Write(game::Keys::CurrentLevelToShow, 5);
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0, &error)) << error;
  ASSERT_TRUE(RunUntil([] { return game::UIController::mainMenuUIStatic && game::UIController::mainMenuUIStatic->activeInHierarchy(); }, 8.f));

  // LEVEL 5 won: the plain reward closes the victory screen and the offer opens.
  Object("/Canvas", "VictoryUI")->SetActive(true);
  ASSERT_TRUE(RunUntil([] { return Object("/Canvas", "VictoryUI/ButtonSkipPlain")->activeInHierarchy(); }, 5.f));
  Click(Object("/Canvas", "VictoryUI/ButtonSkipPlain"));
  ASSERT_TRUE(RunUntil([] { return Object("/Canvas", "BackRoomOfferUI")->activeInHierarchy(); }, 1.f));
  EXPECT_EQ(game::StoredPrefs::Read(game::Keys::CurrentLevel), "LEVEL 6");
  const int goldBefore = game::StoredPrefs::Read(game::Keys::CurrentGoldCollected);

  Click(Object("/Canvas", "BackRoomOfferUI/ButtonPlay"));
  bool loadingSeen = false;
  ASSERT_TRUE(RunUntil([&] {
    loadingSeen = loadingSeen || LoadingShown();
    return game::BonusLevelManager::isGameStarted && game::Player::Instance;
  }, 10.f));
  EXPECT_TRUE(loadingSeen);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Bonus");

  // The run, to the exit or to the end of its 46 seconds.
  const engine::Ref<GameObject> result(Object("/Canvas", "VictoryBackroomUI"));
  ASSERT_TRUE(result);
  const bool ended = RunUntil([&] {
    if (result->activeSelf()) return true;
    SteerTowardsTheExit();
    return false;
  }, 50.f);
  ASSERT_TRUE(ended) << "the run ends within its time";
  const int covered = game::DistanceMeter::CalculateRoadPercentage();
  const bool escaped = game::BonusLevelManager::didPlayerGotToTheExit;
  const int gold = game::BonusLevelManager::goldCollected;
  EXPECT_GT(covered, 0) << "the scripted run came closer to the exit";
  EXPECT_EQ(gold, 150 + (escaped ? 500 : 0) + covered * 3);
  EXPECT_EQ(Object("/Canvas", "VictoryBackroomUI/ButtonSkipPlain/Text")->GetComponent<engine::Text>()->text,
            "Just " + std::to_string(gold));

  // The plain gold: into the wallet, and back to the gameplay scene on the level that was next.
  ASSERT_TRUE(RunUntil([] { return Object("/Canvas", "VictoryBackroomUI/ButtonSkipPlain")->activeInHierarchy(); }, 5.f));
  Click(Object("/Canvas", "VictoryBackroomUI/ButtonSkipPlain"));
  ASSERT_TRUE(RunUntil([] {
    return engine::SceneManager::GetActiveScene().name() == "Gameplay" && game::UIController::mainMenuUIStatic &&
           game::UIController::mainMenuUIStatic->activeInHierarchy() && !LoadingShown();
  }, 15.f));
  EXPECT_EQ(game::StoredPrefs::Read(game::Keys::CurrentGoldCollected), goldBefore + gold);
  EXPECT_EQ(game::StoredPrefs::Read(game::Keys::HadPlayerPlayedBackroomOnce), 1);
  EXPECT_EQ(game::Player::playMode, game::Player::PlayMode::NORMAL);
  EXPECT_FALSE(game::BonusLevelManager::isGameStarted);
  ASSERT_TRUE(game::LevelsManager::currentLevelStatic);
  EXPECT_EQ(game::LevelsManager::currentLevelStatic->name, "LEVEL 6");
  EXPECT_EQ(game::LevelsManager::currentLevelToShow, 6);
  EXPECT_EQ(Object("/Canvas", "MainMenuUI/LevelPlate/LevelName")->GetComponent<engine::Text>()->text, "LEVEL 6");
}

TEST(BonusDeveloperStart, GoesIntoTheBonusLevelOnceAndComesBackAfterTheResult) {
  e2e::TempDir data;
  // The plain gold's button is clicked once the run is over and its delay has passed.
  const auto script = data.Write("claim.txt", "3100 click 640 90\n3150 click 640 90\n");
  const e2e::ProgramRun run = e2e::RunGame({"--headless", "--bonus", "--frames", "3400", "--data-dir",
                                            data.path().string(), "--input", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const size_t start = run.output.find("Developer start: the bonus level");
  ASSERT_NE(start, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Developer start: the bonus level", start + 1), std::string::npos) << "once per run";
  const size_t over = run.output.find("Bonus run over: BONUS 150 GOLDS (time up)", start);
  ASSERT_NE(over, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Level LEVEL 1, shown as level 1", over), std::string::npos)
      << "back in the gameplay scene";
}

}  // namespace
