// The round timer: the countdowns' texts second by second, their lengths per level, and how a
// round ends in each role: the seeker's instant win, the defeat held while a seeker roars, the
// result screen about 1.9 seconds after the announcement, and the seeker's revive bonus.
#include "game/levels/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "game/player/player.h"
#include "game/services/music_manager.h"
#include "round_fixture.h"

namespace game {
namespace {

constexpr int kFps = 60;

// Gives a real Timer a HUD of bare objects and sets the static state that it reads: the current
// level, the role and the free targets. Tests then step whole frames and read the texts and
// screens.
class TimerTest : public testing::RoundTest {
 protected:
  // The round timer in `level`, as round start switches it on; `hiders` free targets.
  void StartRound(const std::string& level, bool playerIsHider, int hiders = 2) {
    // The object carries nothing but its name, and the lengths of the countdowns depend on that
    // name.
    LevelsManager::currentLevelStatic = &world().CreateGameObject(level, &levels_->transform());
    LevelsManager::isPlayerHider = playerIsHider;
    // The list is static, so targets of an earlier round have to go first. With `hiders` at 0 it
    // stays empty, which wins a seeker the round at once.
    LevelManager::freeTargets->clear();
    for (int n = 0; n < hiders; ++n) LevelManager::freeTargets->emplace_back(&world().CreateGameObject("Partner"));
    engine::GameObject& canvas = world().CreateGameObject("Canvas");
    preparation_ = &world().CreateGameObject("PreparationTimeText", &canvas.transform()).AddComponent<engine::Text>();
    gameplay_ = &world().CreateGameObject("GameplayTimeText", &canvas.transform()).AddComponent<engine::Text>();
    victory_ = &world().CreateGameObject("VictoryUI", &canvas.transform());
    defeated_ = &world().CreateGameObject("DefeatedUI", &canvas.transform());
    victory_->SetActive(false);
    defeated_->SetActive(false);
    mask_ = &world().CreateGameObject("Mask", &canvas.transform());
    UIController::maskStatic = mask_;
    engine::GameObject& holder = world().CreateGameObject("Timer");
    // Off while the fields are filled in; switching the holder on at the end starts the round with
    // everything wired.
    holder.SetActive(false);
    timer_ = &holder.AddComponent<Timer>();
    // Scales both countdowns rather than counting minutes: at 1, "LEVEL 3" gets 6 seconds of
    // preparation and 31 of gameplay, and at 2 it would get twice as much.
    timer_->startMinutes = 1;
    timer_->preparationCurrentTimeText = preparation_;
    timer_->gameplayCurrentTimeText = gameplay_;
    timer_->victoryUI = victory_;
    timer_->defeatedUI = defeated_;
    holder.SetActive(true);
  }

  // What the player reads: the shown texts, "-" for a hidden one.
  std::string Shown(const engine::Text* text) const {
    return text->gameObject().activeSelf() ? text->text : "-";
  }
  std::string Screen() const {
    // The victory screen is looked at first, so it would hide a defeat screen that was open as
    // well.
    return victory_->activeSelf() ? "victory" : defeated_->activeSelf() ? "defeat" : "none";
  }
  // Steps until the gameplay text shows a result; the frames it took, or -1.
  int StepToResult(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      // The text is read after each step, so a result shown on the very first step returns 1, not
      // 0.
      if (gameplay_->text == Timer::kWon || gameplay_->text == Timer::kLost) return frame;
    }
    return -1;
  }

  Timer* timer_ = nullptr;
  engine::Text* preparation_ = nullptr;
  engine::Text* gameplay_ = nullptr;
  engine::GameObject* victory_ = nullptr;
  engine::GameObject* defeated_ = nullptr;
  engine::GameObject* mask_ = nullptr;
};

struct TextsCase {
  bool playerIsHider;
  std::vector<std::string> preparation;  // half a second into each second of the round
  std::vector<std::string> gameplay;
};

TEST_F(TimerTest, TheCountdownsShowWholeSecondsThenTheCallToActionWhileTheGameplayCountdownRuns) {
  // Samples are taken at 0.5, 1.5 and so on up to 8.5 seconds. At 5.5 the preparation has half a
  // second left and shows 0; at 6.5 the gameplay countdown has 30.5 left and shows 30 beside the
  // call to action, which is gone by 7.5.
  const TextsCase cases[] = {
      {true,
       {"TIME TO HIDE 5", "TIME TO HIDE 4", "TIME TO HIDE 3", "TIME TO HIDE 2", "TIME TO HIDE 1", "TIME TO HIDE 0",
        "SURVIVE!!!", "-", "-"},
       {"-", "-", "-", "-", "-", "-", "30", "29", "28"}},
      {false,
       {"WAIT FOR THE HIDERS 5", "WAIT FOR THE HIDERS 4", "WAIT FOR THE HIDERS 3", "WAIT FOR THE HIDERS 2",
        "WAIT FOR THE HIDERS 1", "WAIT FOR THE HIDERS 0", "TIME TO HUNT!!!", "-", "-"},
       {"-", "-", "-", "-", "-", "-", "30", "29", "28"}},
  };
  for (const TextsCase& c : cases) {
    SCOPED_TRACE(c.playerIsHider ? "as hider" : "as seeker");
    // These flags are static and the round switches them on, so without the reset the second case
    // would fail its check that they are still off during the preparation.
    Enemy::isAction = false;
    Player::isChasing = false;
    StartRound("LEVEL 3", c.playerIsHider);
    std::vector<std::string> preparation, gameplay;
    // The half second puts every later sample in the middle of a displayed second, away from the
    // frame on which the text changes.
    Step(kFps / 2);
    for (size_t second = 0; second < c.preparation.size(); ++second) {
      preparation.push_back(Shown(preparation_));
      gameplay.push_back(Shown(gameplay_));
      // The sample at 5.5 seconds, the last one within the preparation.
      if (second == 5) {
        EXPECT_FALSE(Enemy::isAction) << "the seekers wait for the gameplay countdown";
        EXPECT_FALSE(Player::isChasing);
      }
      Step(kFps);
    }
    EXPECT_EQ(preparation, c.preparation);
    EXPECT_EQ(gameplay, c.gameplay);
    EXPECT_TRUE(Enemy::isAction);
    EXPECT_EQ(Player::isChasing, !c.playerIsHider) << "a seeking player chases from the gameplay start";
    // Also stops this round's timer, so that it does not run on beside the next case's.
    timer_->gameObject().SetActive(false);
    EXPECT_EQ(Shown(gameplay_), "-") << "switched off, the timer hides its texts";
  }
}

struct LengthCase {
  const char* level;
  int preparationSeconds;
  int gameplaySeconds;
};

TEST_F(TimerTest, TheTutorialsHaveShorterCountdowns) {
  // The numbers are lengths at startMinutes 1. "LEVEL 7" stands for the usual lengths, against
  // which the first two levels are shorter.
  for (const LengthCase& c : {LengthCase{"LEVEL 1", 4, 16}, LengthCase{"LEVEL 2", 6, 16},
                              LengthCase{"LEVEL 7", 6, 31}}) {
    SCOPED_TRACE(c.level);
    StartRound(c.level, true);
    // StartRound has already started the timer with startMinutes 1. Switching it off and on makes
    // it take its lengths again with 2, so "LEVEL 1" must show 8 and 32 seconds.
    timer_->gameObject().SetActive(false);
    timer_->startMinutes = 2;
    timer_->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(timer_->preparationTime(), 2.f * c.preparationSeconds);
    EXPECT_FLOAT_EQ(timer_->gameplayTime(), 2.f * c.gameplaySeconds);
  }
}

TEST_F(TimerTest, AFreeHiderWinsWhenTheCountdownEndsAndTheScreenOpensAbout1Point9SecondsLater) {
  StartRound("LEVEL 3", true);
  // Both flags are raised first, so that finding them lowered after the result shows that the
  // ending did it.
  Partner::isAction = true;
  Player::controllable = true;
  const int frames = StepToResult(40 * kFps);
  EXPECT_NEAR(frames, 37 * kFps, 1) << "6 seconds of preparation, 31 of gameplay";
  EXPECT_EQ(gameplay_->text, "WON");
  EXPECT_TRUE(Timer::endGame);
  EXPECT_FALSE(Timer::gameplayTimerActive);
  EXPECT_FALSE(Enemy::isAction) << "the seekers stop";
  EXPECT_FALSE(Partner::isAction) << "the hiders stop";
  EXPECT_FALSE(mask_->activeSelf());
  EXPECT_TRUE(CameraFusion::goWatchingPlayer) << "the camera turns to the player";
  EXPECT_FALSE(Player::controllable);
  // 112 frames are about 1.87 seconds, just before the screen is due; two more make 114, which is
  // 1.9 seconds.
  Step(112);
  EXPECT_EQ(Screen(), "none");
  Step(2);
  EXPECT_EQ(Screen(), "victory");
  EXPECT_FLOAT_EQ(timer_->uiPopUpTimer, 0.f);
}

struct EndCase {
  const char* what;
  bool playerIsHider;
  int hiders;
  float eventSecond;      // when the event happens; negative: none
  // A plain function pointer, so an event can capture nothing and acts through static state only.
  // It is null when the round is left to run out.
  void (*event)();
  float resultSecond;     // when the result is shown
  const char* result;
  const char* screen;
  // Whether Enemy::isAction is expected off at the result. In these cases the seekers stop when
  // the player wins and keep going when the player loses.
  bool seekersStopped;
};

TEST_F(TimerTest, HowARoundEnds) {
  // With 6 seconds of preparation, the events at 20 and 12 seconds fall into the gameplay
  // countdown. The untouched round ends at 6 + 31 = 37 seconds, and the one without hiders on its
  // first step.
  const EndCase cases[] = {
      {"a hider caught in play loses at once", true, 2, 20.f, [] { Player::isCaught = true; }, 20.f, "LOST",
       "defeat", false},
      {"a seeker who catches the last hider wins at once", false, 1, 12.f, [] { LevelManager::freeTargets->clear(); },
       12.f, "WON", "victory", true},
      {"a seeker with a hider free at the end loses", false, 1, -1.f, nullptr, 37.f, "LOST", "defeat", false},
      {"a seeker with nobody to catch wins in the preparation", false, 0, -1.f, nullptr, 0.f, "WON", "victory", true},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Static as well, and set by the first case's event; left standing, it would carry over into
    // the next rounds.
    Player::isCaught = false;
    StartRound("LEVEL 3", c.playerIsHider, c.hiders);
    int frame = 0;
    if (c.event) {
      Step(static_cast<int>(c.eventSecond * kFps));
      frame = static_cast<int>(c.eventSecond * kFps);
      c.event();
    }
    // Counts from the start of the round: an event after 1200 frames is noticed on the following
    // step, giving 1201. The tolerance of one frame allows for that step.
    const int frames = frame + StepToResult(40 * kFps);
    EXPECT_NEAR(frames, static_cast<int>(c.resultSecond * kFps), 1);
    EXPECT_EQ(gameplay_->text, c.result);
    EXPECT_EQ(Enemy::isAction, !c.seekersStopped);
    Step(114);
    EXPECT_EQ(Screen(), c.screen);
    victory_->SetActive(false);
    defeated_->SetActive(false);
    timer_->gameObject().SetActive(false);
  }
}

TEST_F(TimerTest, TheDefeatWaitsForTheRoarAndTheCountdownHoldsMeanwhile) {
  StartRound("LEVEL 3", true);
  // 6 seconds of preparation and 4 of gameplay, so 27 of the 31 seconds are left. The next step
  // takes it just below 27, which shows as 26.
  Step(10 * kFps);
  Player::isCaught = true;
  Enemy::isRoaring = true;
  Step();
  // Read after the step on which the timer first sees the roar, so whatever that frame took off is
  // already counted.
  const float held = timer_->gameplayTime();
  Step(2 * kFps);
  EXPECT_EQ(gameplay_->text, "26") << "no result while the seeker roars";
  EXPECT_FLOAT_EQ(timer_->gameplayTime(), held);
  EXPECT_FALSE(Timer::endGame);
  // Only the roar ends; the player is still caught, so the very next step must announce the
  // defeat.
  Enemy::isRoaring = false;
  Step();
  EXPECT_EQ(gameplay_->text, "LOST");
  EXPECT_TRUE(Timer::endGame);
}

TEST_F(TimerTest, TheSeekersReviveAddsFifteenSecondsToWhatWasLeftAndTheChecksResume) {
  StartRound("LEVEL 3", false, 1);
  ASSERT_EQ(StepToResult(40 * kFps), 37 * kFps);
  const float left = timer_->gameplayTime();
  // The last frame can carry the countdown slightly below zero, and the revive builds on that
  // remainder rather than on zero.
  EXPECT_LE(left, 0.f);
  EXPECT_GT(left, -0.05f) << "just past the end";
  Step(114);
  ASSERT_EQ(Screen(), "defeat");
  // The bonus is requested before the restart, and both come before the step that applies them.
  Timer::ActivateAddBonusTimeForSeeker();
  Timer::RestartGameplayTimer();
  Step();
  // One frame both takes its own 1/60 second off and adds the 15, so the sum starts from what was
  // left.
  EXPECT_FLOAT_EQ(timer_->gameplayTime(), left - 1.f / kFps + 15.f);
  EXPECT_FALSE(Timer::endGame);
  // The request is used up by that step, so the bonus is added once.
  EXPECT_FALSE(Timer::isPlayerPlayingAsSeekerAndWantToRevive);
  // 15 seconds are 900 frames, and one of them has already been stepped above.
  EXPECT_EQ(StepToResult(20 * kFps), 15 * kFps - 1) << "and the countdown runs to its new end";
  EXPECT_EQ(gameplay_->text, "LOST");
}

TEST_F(TimerTest, TheRoundPlaysItsOwnThemeAndTheMenuThemeStops) {
  engine::GameObject& holder = world().CreateGameObject("MusicManager");
  // The manager is switched on only after its list is filled, and the entries' sources are used
  // only after that.
  holder.SetActive(false);
  MusicManager& music = holder.AddComponent<MusicManager>();
  for (const char* theme : {"KLV_ThemeGeneral", "KLV_ThemeInGame"}) {
    Music entry;
    entry.musicName = entry.musicClip = theme;
    music.musicList.push_back(entry);
  }
  holder.SetActive(true);
  const engine::AudioSource& menu = *music.musicList[0].musicSource;
  const engine::AudioSource& round = *music.musicList[1].musicSource;
  // The menu theme has to be playing first, or its silence after the round starts would show
  // nothing.
  MusicManager::Play("KLV_ThemeGeneral");
  StartRound("LEVEL 3", true);
  EXPECT_FALSE(menu.isPlaying());
  EXPECT_TRUE(round.isPlaying());
  timer_->gameObject().SetActive(false);
  EXPECT_FALSE(round.isPlaying());
  holder.SetActive(false);  // the music switched off: the round starts without it
  timer_->gameObject().SetActive(true);
  // The full 6 seconds show that the timer started afresh without the music, and the text half a
  // second later that it counts down.
  EXPECT_FLOAT_EQ(timer_->preparationTime(), 6.f);
  Step(kFps / 2);
  EXPECT_EQ(preparation_->text, "TIME TO HIDE 5");
}

}  // namespace
}  // namespace game
