/*
 * Runs the level progression from stored keys to active level objects. A test writes the keys,
 * calls Build to set up the scene, steps once to let it start, then places a request through a
 * button or a class-wide call and steps again to have it served. The keys must be written before
 * Build, because switching the scene on already reads them. Results are read from the active
 * levels, the stored keys, the popups and the counts kept by SwitchCounter, which show an
 * off-and-on that leaves the final state unchanged.
 */
#include "game/levels/levels_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/game_manager.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_buttons.h"
#include "game/levels/level_start.h"
#include "game/ui/ui_controller.h"

namespace game {

// Counts how often its object was switched on and off.
class SwitchCounter : public engine::Component {
 public:
  int enabled = 0;
  int disabled = 0;
  void OnEnable() override { ++enabled; }
  void OnDisable() override { ++disabled; }
};
ENGINE_COMPONENT(SwitchCounter) {}

namespace {

using engine::GameObject;

// Both ends are included: 1 to 3 gives "LEVEL 1", "LEVEL 2" and "LEVEL 3". A first number above
// the last gives an empty list.
std::vector<std::string> Numbered(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) names.push_back("LEVEL " + std::to_string(n));
  return names;
}

class LevelsManagerTest : public testing::GameTest {
 protected:
  // The gameplay scene's progression object with these level children, "Timer" and
  // "LevelManager", and the UI registry with the bonus offer and the rating popup.
  void Build(const std::vector<std::string>& levelNames, bool rated = false) {
    // Without this branch there is no GameManager in the scene at all, which the progression has
    // to treat as not rated.
    if (rated) {
      GameObject& holder = world().CreateGameObject("GameManager");
      holder.SetActive(false);  // the record without the start-up
      holder.AddComponent<GameManager>().Data.emplace().User.Rated = true;
    }
    // The canvas stays off until both popups are entered in the registry, so the registry comes on
    // complete.
    GameObject& canvas = world().CreateGameObject("Canvas");
    canvas.SetActive(false);
    offer_ = &world().CreateGameObject("BackRoomOfferUI", &canvas.transform());
    rate_ = &world().CreateGameObject("RateUI", &canvas.transform());
    // Both popups start switched off, so one found on was opened by the progression.
    offer_->SetActive(false);
    rate_->SetActive(false);
    UIController& registry = canvas.AddComponent<UIController>();
    registry.backRoomOfferUI = offer_;
    registry.rateUI = rate_;
    canvas.SetActive(true);

    GameObject& root = world().CreateGameObject("Levels");
    // The root is off while its children and the manager are added. Switching it on at the end
    // brings everything up together, with the full set of levels in place.
    root.SetActive(false);
    for (const std::string& name : levelNames) {
      GameObject& level = world().CreateGameObject(name, &root.transform());
      // Each level starts off, so the manager alone decides which one comes on, and its counter
      // starts from zero.
      level.SetActive(false);
      level.AddComponent<LevelStart>();
      level.AddComponent<SwitchCounter>();
    }
    // The timer and the round state keep their own switch on, so they come on with the root and
    // count one enabling before the first step.
    timer_ = &world().CreateGameObject("Timer", &root.transform()).AddComponent<SwitchCounter>();
    roundState_ =
        &world().CreateGameObject("LevelManager", &root.transform()).AddComponent<SwitchCounter>();
    manager_ = &root.AddComponent<LevelsManager>();
    root.SetActive(true);
    root_ = &root;
  }

  // Names in child order. The LevelStart component tells levels from the "Timer" and
  // "LevelManager" children, so a misnamed level still counts as one.
  std::vector<std::string> ActiveLevels() const {
    std::vector<std::string> active;
    for (engine::Transform* child : root_->transform().children()) {
      if (child->gameObject().GetComponent<LevelStart>() && child->gameObject().activeSelf()) {
        active.push_back(child->gameObject().name);
      }
    }
    return active;
  }
  // The name must belong to a level made by Build, since the lookup is followed without a check.
  SwitchCounter& LevelCounter(const std::string& name) const {
    return *root_->transform().Find(name)->gameObject().GetComponent<SwitchCounter>();
  }

  // Filled by Build. A test that takes the fixture down and sets it up again must call Build
  // before using them.
  GameObject* root_ = nullptr;
  GameObject* offer_ = nullptr;
  GameObject* rate_ = nullptr;
  SwitchCounter* timer_ = nullptr;
  SwitchCounter* roundState_ = nullptr;
  LevelsManager* manager_ = nullptr;
};

// What the player does after the first step; None checks the start-up alone.
enum class Action { None, Win, Restart };

// Each row gives the stored state, one action, and the level, shown number and popups expected
// after it. The level number and the shown number part ways once the levels run out: after 12 of
// 12 the level goes back to 6 while the shown number goes on to 13.
TEST_F(LevelsManagerTest, ProgressionTable) {
  struct Case {
    const char* what;
    std::vector<std::string> levels;
    // Empty means the key is not written at all, as on a first run.
    std::optional<std::string> storedLevel;
    int storedShown;
    bool rated;
    Action action;
    std::vector<std::string> active;
    std::string level;
    int shown;
    // The popups go by the number of the level just won, not by the shown number: winning 20 with
    // 27 shown opens both. In these rows the offer follows 5 and 20, the rating 4, 12 and 20, the
    // latter only while not rated.
    bool offer;
    bool rating;
  };
  const std::vector<std::string> twelve = Numbered(1, 12);
  // With 20 but no 21 present, winning it has to wrap around to level 6, just as winning 12 does
  // in the shorter list.
  std::vector<std::string> withTwenty = twelve;
  withTwenty.push_back("LEVEL 20");
  // A name without a number has no successor, so winning it leads to "LEVEL 1", while the shown
  // number still goes from 8 to 9.
  std::vector<std::string> withMisnamed = twelve;
  withMisnamed.push_back("LEVEL X");
  const Case cases[] = {
      {"first run", twelve, std::nullopt, 0, false, Action::None, {"LEVEL 1"}, "LEVEL 1", 1, false, false},
      {"malformed stored level", twelve, "Level 3", 0, false, Action::None, {"LEVEL 1"}, "LEVEL 1", 1, false, false},
      {"stored level", twelve, "LEVEL 7", 9, false, Action::None, {"LEVEL 7"}, "LEVEL 7", 9, false, false},
      // Rather the first level than none; the record keeps what it had.
      {"stored level no child has", twelve, "LEVEL 40", 40, false, Action::None, {"LEVEL 1"}, "LEVEL 40", 40, false, false},
      {"win at the largest shown number", twelve, "LEVEL 3", INT_MAX, false, Action::Win, {"LEVEL 4"}, "LEVEL 4", INT_MAX, false, false},
      {"win 1", twelve, "LEVEL 1", 1, false, Action::Win, {"LEVEL 2"}, "LEVEL 2", 2, false, false},
      {"win 4", twelve, "LEVEL 4", 4, false, Action::Win, {"LEVEL 5"}, "LEVEL 5", 5, false, true},
      {"win 4 after rating", twelve, "LEVEL 4", 4, true, Action::Win, {"LEVEL 5"}, "LEVEL 5", 5, false, false},
      {"win 5", twelve, "LEVEL 5", 5, false, Action::Win, {"LEVEL 6"}, "LEVEL 6", 6, true, false},
      {"win 12 of 12", twelve, "LEVEL 12", 12, false, Action::Win, {"LEVEL 6"}, "LEVEL 6", 13, false, true},
      {"win 20", withTwenty, "LEVEL 20", 27, false, Action::Win, {"LEVEL 6"}, "LEVEL 6", 28, true, true},
      {"win 20 after rating", withTwenty, "LEVEL 20", 27, true, Action::Win, {"LEVEL 6"}, "LEVEL 6", 28, true, false},
      {"restart", twelve, "LEVEL 3", 3, false, Action::Restart, {"LEVEL 3"}, "LEVEL 3", 3, false, false},
      {"misnamed level", withMisnamed, "LEVEL X", 8, false, Action::Win, {"LEVEL 1"}, "LEVEL 1", 9, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is renewed by hand for each row, so no row meets the objects, popups or switch
    // counts of the one before.
    TearDown();
    SetUp();
    if (c.storedLevel) StoredPrefs::Write(Keys::CurrentLevel, *c.storedLevel);
    StoredPrefs::Write(Keys::CurrentLevelToShow, c.storedShown);
    Build(c.levels, c.rated);
    // The first step finishes the start-up and the second serves the request. Rows without an
    // action take the second step too, which shows that nothing changes unasked.
    Step();
    if (c.action == Action::Win) world().CreateGameObject("Next").AddComponent<NextButton>().GoToNextLevel();
    if (c.action == Action::Restart) world().CreateGameObject("Again").AddComponent<RestartButton>().RestartGame();
    Step();
    EXPECT_EQ(ActiveLevels(), c.active);
    EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), c.level);
    EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevelToShow), c.shown);
    EXPECT_EQ(LevelsManager::currentLevelToShow, c.shown);
    EXPECT_EQ(offer_->activeSelf(), c.offer);
    EXPECT_EQ(rate_->activeSelf(), c.rating);
    // Keeps the first element from being read in a row that expects no active level.
    if (!c.active.empty()) {
      EXPECT_EQ(LevelsManager::currentLevelStatic->name, c.active[0]);
    }
    if (c.action != Action::None) {
      // Both controls switch the round state off and on.
      EXPECT_EQ(roundState_->disabled, 1);
      // One enabling comes from the scene start, the other from the control.
      EXPECT_EQ(roundState_->enabled, 2);
    }
  }
}

// The table shows that no rating popup opens here; this test adds that the flag behind it is still
// set after the step. The flag for the fifth level is not touched by winning the fourth.
TEST_F(LevelsManagerTest, WhileRatedTheFourthLevelFlagStaysSet) {
  StoredPrefs::Write(Keys::CurrentLevel, "LEVEL 4");
  Build(Numbered(1, 12), true);
  Step();
  LevelsManager::UnlockNextLevel();
  Step();
  EXPECT_TRUE(LevelsManager::hasGoneFourLevel);
  EXPECT_FALSE(LevelsManager::hasGoneFiveLevel);
}

// A restart ends on the same level, so only the counters can show that it happened: one enabling
// from the start, then one disabling and a second enabling.
TEST_F(LevelsManagerTest, ARestartRunsTheLevelsOffAndOnStepsAndKeepsTheStoredKeys) {
  StoredPrefs::Write(Keys::CurrentLevel, "LEVEL 3");
  StoredPrefs::Write(Keys::CurrentLevelToShow, 3);
  Build(Numbered(1, 12));
  Step();
  EXPECT_EQ(LevelCounter("LEVEL 3").enabled, 1);
  LevelsManager::ActivateResetLevel();
  Step();
  EXPECT_EQ(LevelCounter("LEVEL 3").disabled, 1);
  EXPECT_EQ(LevelCounter("LEVEL 3").enabled, 2);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 3");
  EXPECT_EQ(LevelsManager::currentLevelToShow, 3);
}

// The requests are placed in a different order from the one they are served in, so the calling
// order must not matter.
TEST_F(LevelsManagerTest, RequestsOfOneFrameAreServedInTheirFixedOrder) {
  StoredPrefs::Write(Keys::CurrentLevel, "LEVEL 2");
  Build(Numbered(1, 12));
  Step();
  // The timer is switched off in the first step after the scene's start.
  EXPECT_EQ(timer_->disabled, 1);
  EXPECT_FALSE(timer_->gameObject().activeSelf());
  LevelsManager::UnlockNextLevel();
  LevelsManager::ActivateResetLevel();
  LevelsManager::ActivateResetTimer();
  Step();
  // The restart came first (level 2 off and on), then the next level.
  EXPECT_EQ(LevelCounter("LEVEL 2").enabled, 2);
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 3"}));
  EXPECT_TRUE(timer_->gameObject().activeSelf());
  // Served requests are cleared; one left set would be served again in the next step.
  EXPECT_FALSE(LevelsManager::doGoToNextLevel || LevelsManager::doResetLevel ||
               LevelsManager::doResetTimer);
}

// The values are class-wide and outlive the objects, so they are set before the scene exists, as
// if left by an earlier one. There is no step after Build: the checks see only what switching on
// does, and the request to turn the timer off is therefore still waiting.
TEST_F(LevelsManagerTest, EnablingResetsTheRequestsTheTimeScaleAndThePlayMode) {
  LevelsManager::doGoToNextLevel = true;
  LevelsManager::hasGoneFiveLevel = true;
  LevelsManager::hasGoneFourLevel = true;
  LevelsManager::isLevelPlaying = true;
  // A time scale of zero, as a paused game would leave it.
  engine::Time::SetTimeScale(0.f);
  Build(Numbered(1, 12));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(LevelsManager::doGoToNextLevel);
  EXPECT_FALSE(LevelsManager::hasGoneFiveLevel);
  EXPECT_TRUE(LevelsManager::doTurnOffTimer);
  // These two keep their values across a scene load.
  EXPECT_TRUE(LevelsManager::hasGoneFourLevel);
  EXPECT_TRUE(LevelsManager::isLevelPlaying);
}

// The time is read when the component comes on and written when it goes off. A value that cannot
// be used is replaced by the current time, which is the test clock's start here.
TEST_F(LevelsManagerTest, TheLuckyWheelTimeIsLoadedAndStoredBack) {
  struct Case {
    const char* what;
    std::string stored;
    engine::DateTime expected;
    bool warns;
  };
  const engine::DateTime later = testing::kTestStart.AddSeconds(3600);
  const Case cases[] = {
      {"missing", "", testing::kTestStart, false},
      {"stored", later.ToRoundTripString(), later, false},
      {"unreadable", "next tuesday", testing::kTestStart, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StoredPrefs::Write(Keys::LuckyWheelUnlockTime, c.stored);
    // Has to exist before Build, because the stored text is read, and the warning given, while the
    // scene comes on.
    engine::LogCapture log;
    Build(Numbered(1, 6));
    EXPECT_EQ(LevelsManager::luckyWheelUnlockTime, c.expected);
    // The value is already stored back at this point, so the unreadable text is gone from the key
    // before the component is ever switched off.
    EXPECT_EQ(StoredPrefs::Read(Keys::LuckyWheelUnlockTime), c.expected.ToRoundTripString());
    EXPECT_EQ(log.Contains("is not a date-time", engine::LogLevel::Warning), c.warns);
    // The wheel moves the time on; switching the component off stores it.
    LevelsManager::luckyWheelUnlockTime = later.AddSeconds(60);
    // Switching the parent object off is enough to have the component store its time; no step is
    // needed.
    root_->SetActive(false);
    EXPECT_EQ(StoredPrefs::Read(Keys::LuckyWheelUnlockTime), later.AddSeconds(60).ToRoundTripString());
  }
}

// With three levels, winning the third finds neither a level 4 nor the level 6 that the
// wrap-around needs. The player keeps the current level, and the stored level and shown number
// stay as they were.
TEST_F(LevelsManagerTest, WithoutLevelSixTheWrapAroundIsReportedAndNothingChanges) {
  StoredPrefs::Write(Keys::CurrentLevel, "LEVEL 3");
  StoredPrefs::Write(Keys::CurrentLevelToShow, 3);
  Build(Numbered(1, 3));
  Step();
  // Started after the scene is up, so the error can only come from the request.
  engine::LogCapture log;
  LevelsManager::UnlockNextLevel();
  Step();
  EXPECT_TRUE(log.Contains("there is no LEVEL 4 and no LEVEL 6", engine::LogLevel::Error));
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 3");
  EXPECT_EQ(LevelsManager::currentLevelToShow, 3);
  EXPECT_EQ(ActiveLevels(), (std::vector<std::string>{"LEVEL 3"}));
}

}  // namespace
}  // namespace game
