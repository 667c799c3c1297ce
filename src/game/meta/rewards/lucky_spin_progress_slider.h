#pragma once
// The wheel's progress bar: spins made so far (kept in the preference store), with milestone
// gifts at the fourth, fifteenth and thirty-fifth spin.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Slider;
}

namespace game {

class LuckySpinProgressSlider : public engine::Component {
 public:
  static constexpr int kFirstGift = 4;
  static constexpr int kSecondGift = 15;
  static constexpr int kThirdGift = 35;

  engine::Ref<engine::Slider> slider;
  inline static int luckySpinProgress = 0;

  // One more spin made; a milestone reached marks the gift due.
  static void UpdateLuckySpinProgress();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void ResetStatics();
};

}  // namespace game
