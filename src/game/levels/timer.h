#pragma once
// The two countdowns of a round and how it ends. The preparation countdown gives the hiders time
// to hide; then the gameplay countdown runs while the seekers hunt. A hider wins by being free
// when the gameplay countdown ends; a seeker wins as soon as no hider is free and loses when the
// countdown ends first. The result shows as "WON" or "LOST" in the gameplay text, and the
// victory or defeat screen opens about 1.9 seconds later.
//
// The "Timer" object is switched off at level start and off and on at round start, so every
// round begins with the enable step.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Timer : public engine::Component {
 public:
  inline static const std::string kWon = "WON";
  inline static const std::string kLost = "LOST";
  static constexpr float kSeekerBonusSeconds = 15.f;

  // Editor values.
  int startMinutes = 1;  // the base both countdowns' lengths are multiples of, in seconds
  // Its object also has an animator with the state "TextFadeOut".
  engine::Ref<engine::Text> preparationCurrentTimeText;
  engine::Ref<engine::Text> gameplayCurrentTimeText;
  float uiPopUpDelay = 2.f;
  engine::Ref<engine::GameObject> defeatedUI;
  engine::Ref<engine::GameObject> victoryUI;

  float uiPopUpTimer = 0.f;  // seconds since the result was announced; 0: none pending

  inline static bool gameplayTimerActive = false;
  // The result has been announced; while set, the end checks do not run.
  inline static bool endGame = false;
  inline static bool isPlayerPlayingAsSeekerAndWantToRevive = false;

  // The seeker's revive: 15 more seconds in the next step, and the end checks resume.
  static void ActivateAddBonusTimeForSeeker() { isPlayerPlayingAsSeekerAndWantToRevive = true; }
  // The gameplay countdown runs on from where it stopped.
  static void RestartGameplayTimer() { gameplayTimerActive = true; }

  void StartPreparationTimer();
  // The seekers act and a seeking player chases; idempotent.
  void StartGameplayTimer();
  void StopPreparationTimer() { preparationTimerActive = false; }
  void StopGameplayTimer() { gameplayTimerActive = false; }
  void CheckPlayerWinOrLose();
  void NotifyVictory();
  // Held back while the player is a hider and a seeker roars over the catch.
  void NotifyDefeated();

  float preparationTime() const { return preparationCurrentTime; }
  float gameplayTime() const { return gameplayCurrentTime; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  bool preparationTimerActive = false;
  float preparationCurrentTime = 0.f;
  float gameplayCurrentTime = 0.f;

  void PreparationStep();
  void ShowPreparationText();
  void GameplayStep();
  void ResultPopUpStep();
  void SeekerBonusStep();
  void Announce(const std::string& result);
};

}  // namespace game
