#pragma once
// The multiplier needle of the victory screens and the label of the multiplied amount. The needle
// swings between its two ends for as long as the screen is shown; the zone it points into sets
// the coefficient that a multiplied reward pays with.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class RewardMultiplier : public engine::Component {
 public:
  inline static int multiplyCoefficientStatic = 1;

  engine::Ref<engine::Transform> indicator;  // the needle
  bool isSpinning = false;
  float rotateSpeed = 60.f;   // degrees per second
  float startPoint = 21.27f;  // degrees; the swing runs from endPoint up to here and back
  float endPoint = -22.34f;
  int multiplyCoefficient = 2;

  // The coefficient of the zone `z` (degrees, 0 to 360) falls in; `previous` outside every zone
  // (upright, exactly 0, is in none).
  static int CoefficientForAngle(float z, int previous);

  void OnEnable() override;
  void Update() override;

  static void ResetStatics();
};

// The amount a multiplied reward would pay, on the text of child 0: the coefficient times the
// round's plain reward, or times the bonus run's gold in the bonus level.
class RewardCoefficient : public engine::Component {
 public:
  engine::Ref<engine::Text> rewardCoefficientText;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
