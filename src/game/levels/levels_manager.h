#pragma once
// Which level of the gameplay scene is active. Other components never switch levels
// themselves: they raise class-wide requests, and the per-frame step serves them in a fixed
// order. The current level is remembered in the preference store across restarts.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/services/date_time.h"
#include "game/core/qd_monobehavior.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelsManager : public QdMonobehavior {
 public:
  engine::Ref<engine::GameObject> currentLevel;  // copy of currentLevelStatic, every frame

  inline static engine::DateTime luckyWheelUnlockTime;
  inline static engine::Ref<engine::GameObject> currentLevelStatic;
  inline static bool doResetTimer = false;
  inline static bool doTurnOffTimer = false;
  inline static bool doTurnOnTimer = false;
  inline static bool doResetLevel = false;
  inline static bool doGoToNextLevel = false;
  inline static bool doResetLevelManager = false;
  inline static bool hasGoneFiveLevel = false;
  inline static bool hasGoneFourLevel = false;
  inline static bool isPlayerHider = false;
  inline static bool isLevelPlaying = false;
  inline static int currentLevelToShow = 0;

  static void ActivateResetTimer() { doResetTimer = true; }
  static void DeactivateResetTimer() { doResetTimer = false; }
  static void ActivateTurnOffTimer() { doTurnOffTimer = true; }
  static void DeactivateTurnOffTimer() { doTurnOffTimer = false; }
  static void ActivateTurnOnTimer() { doTurnOnTimer = true; }
  static void DeactivateTurnOnTimer() { doTurnOnTimer = false; }
  static void ActivateResetLevel() { doResetLevel = true; }
  static void DeactivateResetLevel() { doResetLevel = false; }
  static void UnlockNextLevel() { doGoToNextLevel = true; }
  static void LockNextLevel() { doGoToNextLevel = false; }
  static void ActivateResetLevelManager() { doResetLevelManager = true; }
  static void DeactivateResetLevelManager() { doResetLevelManager = false; }

  // Every control that ends, restarts or leaves a round calls this first: the player is
  // released and stops chasing, and every seeker stops.
  static void LevelRestart();

  void LoadLevel();
  void DeactivateCurrentLevel();
  void ActivateCurrentActiveLevel();
  void ActivateCurrentLevel();
  void ActivateNextLevel();
  // The level after the current one; past the last level, "LEVEL 6" again.
  engine::GameObject* GetNextLevel();
  void TurnOffTimer();
  void TurnOnTimer();
  void TurnOffLevelManager();
  void TurnOnLevelManager();
  void ResetLevel();
  void GoToNextLevel();
  void ResetTimer();
  void ResetLevelManager();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  // Direct children with exactly this name, every one of them.
  std::vector<engine::GameObject*> ChildrenNamed(const std::string& name) const;
  void SetChildrenActive(const std::string& name, bool on);
  void LoadLuckyWheelUnlockTime();
};

}  // namespace game
