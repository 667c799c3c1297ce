/*
 * Counts the bonus run down and closes it. Start hides the buttons and starts the clock; Update
 * shows the time left and calls Finish once it sees the exit flag set by ExitTrigger or the time
 * is used up. Finish totals the reward in the statics of BonusLevelManager before anything
 * displays it.
 */
#include "game/bonus/bonus_level_timer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_level_manager.h"

namespace game {

ENGINE_COMPONENT(BonusLevelTimer) {
  t.field("startMinutes", &BonusLevelTimer::startMinutes)
      .field("gameplayCurrentTimeText", &BonusLevelTimer::gameplayCurrentTimeText)
      .field("buttonLayout", &BonusLevelTimer::buttonLayout)
      .field("victoryUI", &BonusLevelTimer::victoryUI)
      .method("StartGameplayTimer", &BonusLevelTimer::StartGameplayTimer)
      .method("StopGameplayTimer", &BonusLevelTimer::StopGameplayTimer);
}

void BonusLevelTimer::Start() {
  if (buttonLayout) buttonLayout->SetActive(false);
  StartGameplayTimer();
}

void BonusLevelTimer::StartGameplayTimer() {
  gameplayTimerActive = true;
  // With startMinutes 2 the countdown starts at 2 × 46 = 92 seconds.
  gameplayCurrentTime = static_cast<float>(startMinutes) * kSecondsPerMinute;
}

void BonusLevelTimer::Update() {
  if (!gameplayTimerActive) return;
  gameplayCurrentTime -= engine::Time::deltaTime();
  // Whole seconds, truncated toward zero.
  if (gameplayCurrentTimeText) gameplayCurrentTimeText->text = std::to_string(static_cast<int>(gameplayCurrentTime));
  if (BonusLevelManager::didPlayerGotToTheExit) {
    Finish(true);
  } else if (gameplayCurrentTime <= 0.f) {
    Finish(false);
  }
}

void BonusLevelTimer::Finish(bool reachedExit) {
  // Stopping first makes Update return early from the next frame on, so the reward is added once
  // and the countdown does not overwrite the result text.
  StopGameplayTimer();
  if (reachedExit) BonusLevelManager::PlayerGotToExit();
  BonusLevelManager::CalculateAchiveRoadReward();
  const std::string result = "BONUS " + std::to_string(BonusLevelManager::goldCollected) + " GOLDS";
  if (gameplayCurrentTimeText) gameplayCurrentTimeText->text = result;
  engine::log::Info("Bonus run over: " + result + (reachedExit ? " (exit reached)" : " (time up)"));
  // Opened last, because UIVictoryBackroom reads goldCollected as it is enabled.
  if (victoryUI) {
    victoryUI->SetActive(true);
  } else {
    engine::log::Error("BonusLevelTimer " + gameObject().name + ": no victoryUI; the run ends without its result screen");
  }
}

}  // namespace game
