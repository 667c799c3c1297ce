/*
 * Runs a round through two countdowns, decides its result and opens the matching screen after a
 * delay. Enabling sets the lengths from the current level and starts the preparation; its end
 * starts the gameplay countdown, the seekers and a seeking player. The win check runs each frame
 * until endGame is set by the announcement, which also starts the pop-up timer. The result travels
 * to the screen step as the text of the gameplay label, so nothing may overwrite that label in
 * between.
 */
#include "game/levels/timer.h"

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/levels/tutorial_levels.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "game/player/player.h"
#include "game/services/music_manager.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr std::string_view kFadeOut = "TextFadeOut";
constexpr std::string_view kMenuTheme = "KLV_ThemeGeneral";
constexpr std::string_view kRoundTheme = "KLV_ThemeInGame";

// Countdown lengths as multiples of `startMinutes`: the tutorials are shorter.
constexpr int kPreparationFirstTutorial = 4;
constexpr int kPreparation = 6;
constexpr int kGameplayTutorial = 16;
// The display truncates, so a countdown of 31 already shows 30 after the first frame: 31 - 0.02 =
// 30.98.
constexpr int kGameplay = 31;

// The view points into the level object's own name, so use it at once and do not keep it. With no
// current level it is empty and the normal countdown lengths apply.
std::string_view CurrentLevelName() {
  const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
  return level ? std::string_view(level->name) : std::string_view();
}

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
  // Switches only on a real change, as the preparation step calls this every frame during its last
  // second.
  if (text && text->gameObject().activeSelf() != shown) text->gameObject().SetActive(shown);
}

// Whole seconds, truncated toward zero.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(seconds)); }

}  // namespace

ENGINE_COMPONENT(Timer) {
  t.field("startMinutes", &Timer::startMinutes)
      .field("preparationCurrentTimeText", &Timer::preparationCurrentTimeText)
      .field("gameplayCurrentTimeText", &Timer::gameplayCurrentTimeText)
      .field("uiPopUpDelay", &Timer::uiPopUpDelay)
      .field("defeatedUI", &Timer::defeatedUI)
      .field("victoryUI", &Timer::victoryUI);
}
ENGINE_STATICS(Timer);

void Timer::ResetStatics() {
  gameplayTimerActive = false;
  endGame = false;
  isPlayerPlayingAsSeekerAndWantToRevive = false;
}

void Timer::OnEnable() {
  // Skipped while the music is switched off; the round starts all the same.
  MusicManager::Stop(std::string(kMenuTheme));
  MusicManager::Play(std::string(kRoundTheme));
  const std::string_view level = CurrentLevelName();
  // With startMinutes at 1, the first tutorial gets 4 and 16 seconds, the second 6 and 16, and
  // other levels 6 and 31.
  preparationCurrentTime =
      static_cast<float>((level == kFirstTutorialLevel ? kPreparationFirstTutorial : kPreparation) * startMinutes);
  const bool tutorial = level == kFirstTutorialLevel || level == kSecondTutorialLevel;
  gameplayCurrentTime = static_cast<float>((tutorial ? kGameplayTutorial : kGameplay) * startMinutes);
  // Drops a result still waiting from the last round, whose screen would otherwise open in this
  // one.
  uiPopUpTimer = 0.f;
  StartPreparationTimer();
  SetShown(preparationCurrentTimeText, true);
  SetShown(gameplayCurrentTimeText, false);
  isPlayerPlayingAsSeekerAndWantToRevive = false;
}

void Timer::OnDisable() {
  MusicManager::Stop(std::string(kRoundTheme));
  if (!preparationCurrentTimeText || !gameplayCurrentTimeText) return;
  SetShown(preparationCurrentTimeText, false);
  SetShown(gameplayCurrentTimeText, false);
}

// The order counts: the gameplay countdown can start and lose its first slice of time in the same
// frame, and a result announced by the check begins its delay at once. Bonus time comes last, so
// it is first counted in the next frame.
void Timer::Update() {
  PreparationStep();
  GameplayStep();
  ResultPopUpStep();
  SeekerBonusStep();
}

void Timer::StartPreparationTimer() {
  gameplayTimerActive = false;
  preparationTimerActive = true;
  // The flag is class-wide and still set after a finished round; left so, the win check would not
  // run in the new one.
  endGame = false;
}

void Timer::StartGameplayTimer() {
  Enemy::StartAction();
  if (!LevelsManager::isPlayerHider) Player::StartChasing();
  gameplayTimerActive = true;
}

void Timer::PreparationStep() {
  if (preparationTimerActive) {
    preparationCurrentTime -= engine::Time::deltaTime();
    // From 0 down to -1 the closing message fades while the gameplay countdown already runs; below
    // that the preparation ends and its text is hidden.
    if (preparationCurrentTime <= 0.f && preparationCurrentTime > -1.f) {
      if (preparationCurrentTimeText) {
        engine::Animator* fade = preparationCurrentTimeText->gameObject().GetComponent<engine::Animator>();
        // Started once: playing it again every frame would hold the text at the fade's start.
        if (fade && !fade->GetCurrentAnimatorStateInfo(0).IsName(kFadeOut)) fade->Play(std::string(kFadeOut));
      }
      SetShown(gameplayCurrentTimeText, true);
      // A round already decided in the preparation (a seeker with no hider to catch) stays
      // decided: restarting the countdown would overwrite its result before the screen opens.
      if (!endGame) StartGameplayTimer();
    } else if (preparationCurrentTime <= -1.f) {
      preparationTimerActive = false;
      SetShown(preparationCurrentTimeText, false);
    }
  }
  ShowPreparationText();
}

void Timer::ShowPreparationText() {
  if (!preparationCurrentTimeText) return;
  const bool hider = LevelsManager::isPlayerHider;
  // Truncation shows 0 during the last second: with 0.4 left the text reads "TIME TO HIDE 0". From
  // -1 downward the text is left as it is.
  if (preparationCurrentTime > 0.f) {
    preparationCurrentTimeText->text =
        (hider ? "TIME TO HIDE " : "WAIT FOR THE HIDERS ") + WholeSeconds(preparationCurrentTime);
  } else if (preparationCurrentTime > -1.f) {
    preparationCurrentTimeText->text = hider ? "SURVIVE!!!" : "TIME TO HUNT!!!";
  }
}

void Timer::GameplayStep() {
  if (gameplayTimerActive) {
    gameplayCurrentTime -= engine::Time::deltaTime();
    if (gameplayCurrentTimeText) gameplayCurrentTimeText->text = WholeSeconds(gameplayCurrentTime);
  }
  // This also runs during the preparation. The gameplay time is still full then, so only a caught
  // hider or an empty list of free targets can decide the round.
  if (!endGame) CheckPlayerWinOrLose();
}

// When both happen in the same frame, the catch outweighs the clock: a hider caught as time runs
// out loses, and a seeker with no free target left wins.
void Timer::CheckPlayerWinOrLose() {
  const bool timeUp = gameplayCurrentTime <= 0.f;
  if (LevelsManager::isPlayerHider) {
    if (Player::isCaught) NotifyDefeated();
    if (timeUp) Player::isCaught ? NotifyDefeated() : NotifyVictory();
  } else {
    const bool noneFree = LevelManager::freeTargets->empty();
    if (noneFree) NotifyVictory();
    if (timeUp) noneFree ? NotifyVictory() : NotifyDefeated();
  }
}

void Timer::NotifyVictory() {
  // The countdown stops first, because GameplayStep would otherwise write the seconds over the
  // result on the next frame.
  gameplayTimerActive = false;
  Announce(kWon);
  Partner::isAction = false;
  Enemy::EndAction();
  if (UIController::maskStatic) UIController::maskStatic->SetActive(false);
}

void Timer::NotifyDefeated() {
  gameplayTimerActive = false;
  // The defeat waits for the roar over the caught player to end; the check repeats each frame.
  if (LevelsManager::isPlayerHider && Enemy::isRoaring) return;
  Announce(kLost);
}

void Timer::Announce(const std::string& result) {
  if (gameplayCurrentTimeText) gameplayCurrentTimeText->text = result;
  // The camera flies round to watch the player's model; control stays off.
  CameraFusion::LockMoveCamera();
  CameraFusion::MakeCameraWatchPlayer();
  // Tested before the flag is set, so a second call in the same frame does not log the result
  // again.
  if (!endGame) engine::log::Info("Round over: " + result);
  endGame = true;
  // A value above 0 is what sets ResultPopUpStep going.
  uiPopUpTimer += 0.1f;
}

void Timer::ResultPopUpStep() {
  if (uiPopUpTimer <= 0.f) return;
  uiPopUpTimer += engine::Time::deltaTime();
  if (uiPopUpTimer < uiPopUpDelay) return;
  // The label is read when the delay is over, not when the result is announced. If it is missing
  // or holds anything but the two results, no screen opens.
  const std::string shown = gameplayCurrentTimeText ? gameplayCurrentTimeText->text : std::string();
  const engine::Ref<engine::GameObject>& screen = shown == kWon ? victoryUI : shown == kLost ? defeatedUI : nullptr;
  if (screen) {
    screen->SetActive(true);
    engine::log::Info("Result screen " + screen->name + " opens");
  }
  // Back to 0 whether or not a screen opened, so the step rests until the next announcement.
  uiPopUpTimer = 0.f;
}

void Timer::SeekerBonusStep() {
  if (!isPlayerPlayingAsSeekerAndWantToRevive) return;
  // A countdown that ended at -0.02 goes on from 14.98. The time has to be added before the checks
  // resume, or the next one would find it used up and announce the defeat again. The countdown
  // itself stays stopped until gameplayTimerActive is set, as RestartGameplayTimer does.
  gameplayCurrentTime += kSeekerBonusSeconds;
  isPlayerPlayingAsSeekerAndWantToRevive = false;
  endGame = false;
}

}  // namespace game
