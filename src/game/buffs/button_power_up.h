#pragma once
// The hiding player's in-round offer: grow and punch seekers out until the first knock-out.
// The first use is free, later ones (also after a restart) cost a rewarded advertisement. Once
// used, the button stays hidden for the rest of the round. A seeking player who gets it has a
// speed-up for the rest of the round instead.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "game/buffs/offer_request.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ButtonPowerUp : public engine::Component {
 public:
  static constexpr const char* kPlacement = "KLV_button_power_up";

  float durationPowerUp = 8.f;  // given to the timer display, which reads "POW"
  float timerPowerUp = 0.f;     // not counted
  float growthScale = 1.5f;
  engine::Vector3 growthVector{1.f};
  engine::Vector3 shrinkVector{1.f};
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> adImage;  // the advertisement mark on the button

  // The player knocked a seeker out since the offer came on.
  inline static bool hasPlayerCaughtHead = false;
  // A grant still waits for its timer display.
  inline static bool isJustPowerdUp = false;

  static void NotifyPlayerHasCaughtHead() { hasPlayerCaughtHead = true; }
  static void PopUpPowerUpTimer() { isJustPowerdUp = true; }

  // The tap.
  void MakePlayerPowerUp();
  // What the offer gives; the advertisement test screen gives the same.
  void Grant();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void ResetStatics();

 private:
  void End();
  void SetInteractable(bool on);
  OfferRequest request_;
};

}  // namespace game
