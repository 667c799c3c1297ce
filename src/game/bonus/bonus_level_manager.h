#pragma once
// The bonus level's run: the start (music, full speed, the base reward, the player in bonus
// mode), the specter cycle that keeps one apparition at a time coming in front of the player,
// and the reward the run adds up. While `isGameStarted` is set the player moves and looks
// whatever the round's role and camera say.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class BonusLevelManager : public engine::Component {
 public:
  static constexpr const char* kTheme = "KLV_ThemeBackroom";
  static constexpr int kBaseReward = 150;
  // A cycle waits this long before its specter, which appears this far ahead.
  static constexpr float kSpecterDelayMin = 6.f, kSpecterDelayMax = 10.f;
  static constexpr float kSpawnDistanceMin = 15.f, kSpawnDistanceMax = 20.f;

  // Editor values.
  int gotToTheExitReward = 500;
  int percentageCoefficient = 0;  // gold per percent of the way covered
  engine::Ref<engine::GameObject> theEntity;
  engine::Ref<engine::GameObject> theEntity2;
  engine::Ref<engine::GameObject> theEntity3;

  float timeToCreateSpecter = 0.f;
  float timeToCreateSpecterTimer = 0.f;
  bool timeToCreateSpecterActive = false;
  float spawnDistance = 0.f;

  inline static bool isGameStarted = false;
  inline static int gotToTheExitRewardStatic = 0;
  inline static bool didPlayerGotToTheExit = false;
  inline static int goldCollected = 0;  // gold of the bonus run so far
  // A cycle or its specter is under way; the specter clears it when it vanishes.
  inline static bool lockCreate = false;
  inline static int percentageCoefficientStatic = 0;

  static void PlayerGotToExit() { goldCollected += gotToTheExitRewardStatic; }
  // Adds the share of the way covered, in percent, times `percentageCoefficientStatic`.
  static void CalculateAchiveRoadReward();
  // Straight into the stored wallet total, without the wallet's animation.
  static void UpdateGold(int amount);

  void StartSpecterCycle();
  // The specter appears `spawnDistance` ahead of the player, facing the player's way; null when
  // there is no player or no specter template.
  engine::GameObject* CreateSpecterInFront();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  engine::GameObject* CreateSpecter(const engine::GameObject* original, float along);
  const engine::GameObject* DrawSpecterTemplate() const;
  void SpecterCycleStep();
  void DevelopmentKeys();
};

}  // namespace game
