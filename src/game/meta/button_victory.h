#pragma once
// The reward buttons of the victory screens. A normal round pays its plain reward, or that times
// the needle's coefficient after a rewarded advertisement, and sends the player back to the main
// menu with the next level armed. The bonus level's forms pay the bonus run's gold and load the
// gameplay scene again.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonVictory : public engine::Component {
 public:
  static constexpr const char* kMultiplyPlacement = "KLV_multiply_reward_normal";
  static constexpr const char* kMultiplyBonusPlacement = "KLV_multiply_reward_bonus";
  static constexpr const char* kAfterVictoryPlacement = "KLV_after_victory_normal";
  static constexpr const char* kAfterBonusPlacement = "KLV_after_victory_bonus";

  engine::Ref<engine::GameObject> victoryUI;

  void TakeOriginalGolds();
  void TakeMultipliedGolds();
  void TakeOriginalGoldsBonus();
  void TakeMultipliedGoldsBonus();
  // Pay with the coefficient of this moment (the rewarded-advertisement callbacks; the
  // advertisement's result is not used).
  void TakeMultipliedGoldsReal(int adResult);
  void TakeMultipliedGoldsBonusReal(int adResult);

 private:
  void CloseAndArmNextLevel();
  void LeaveBonusLevel();
};

// The bonus result screen's button without a handler of its own.
class ButtonVictoryBonus : public engine::Component {};

}  // namespace game
