#pragma once
// The bonus run's countdown: `startMinutes` × 46 seconds. Reaching the exit wins (tested first,
// so the exit reached on the frame the time runs out still wins); otherwise the run ends when
// the time is up. Either way the reward is added up, shown as "BONUS n GOLDS", and the result
// screen opens.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BonusLevelTimer : public engine::Component {
 public:
  static constexpr float kSecondsPerMinute = 46.f;

  // Editor values.
  int startMinutes = 1;
  engine::Ref<engine::Text> gameplayCurrentTimeText;
  engine::Ref<engine::GameObject> buttonLayout;  // hidden when the run starts
  engine::Ref<engine::GameObject> victoryUI;

  bool gameplayTimerActive = false;
  float gameplayCurrentTime = 0.f;

  void StartGameplayTimer();
  void StopGameplayTimer() { gameplayTimerActive = false; }

  void Start() override;
  void Update() override;

 private:
  void Finish(bool reachedExit);
};

}  // namespace game
