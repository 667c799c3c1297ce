#pragma once
// The defeated screen's buttons and its countdown bar. Reviving costs a rewarded advertisement
// and freezes the round (and the bar) until it is granted; giving up, or the bar running out,
// returns to the main menu with the same level armed again.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class ButtonDefeated : public engine::Component {
 public:
  static constexpr const char* kRevivePlacement = "KLV_revive_invisible";
  static constexpr const char* kAfterDefeatPlacement = "KLV_after_defeat";

  // The revive request the round state serves in its next step.
  inline static bool didPlayerWatchAdsToReviveInvisible = false;

  engine::Ref<engine::GameObject> defeatedUI;

  void DoRevive();
  void DoNotRevive();
  void DoReviveReal(int adResult);

  void OnEnable() override;

  static void ResetStatics();
};

// Leaves a lost round for the main menu; the same level is played next time.
void LeaveLostRound(const engine::Ref<engine::GameObject>& defeatedUI);

class ReviveSlider : public engine::Component {
 public:
  engine::Ref<engine::Slider> reviveSlider;
  engine::Ref<engine::GameObject> defeatedUI;
  float reviveTimer = 0.f;
  float reviveWaitDuration = 5.f;  // seconds; the slider runs from 0 to this

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
