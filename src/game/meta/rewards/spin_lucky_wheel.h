#pragma once
// The lucky wheel: twelve sectors, each a label naming its reward (a gold amount, a skin or a
// pet). A spin draws a sector (never sector 0), turns the wheel there over `timeRotate` seconds
// along `curve`, and hands the sector's reward to the item-received screen. The labels are laid
// out so that after a spin to sector i the pointer shows sector i. Every fourth, fifteenth and
// thirty-fifth spin also gives a milestone item once the spin's own reward is claimed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/animation_curve.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SpinLuckyWheel : public engine::Component {
 public:
  static constexpr float CIRCLE = 360.f;
  static constexpr const char* kSpinSound = "KLV_SFXWheelSpin";
  // The labels' turn for sector 0: the pointer stands this far counter-clockwise of the
  // wheel's up direction.
  static constexpr float kFirstLabelAngle = 22.5f;

  int numberOfRewards = 12;
  float timeRotate = 4.f;          // seconds a spin takes
  float numberOfRotations = 5.f;   // whole turns added to every spin
  float angleOfOneReward = 30.f;   // degrees
  engine::Ref<engine::GameObject> rewardsList;  // one label per sector, in sector order
  engine::AnimationCurve curve;    // spin progress over normalised time
  engine::Ref<engine::GameObject> skinRewardWhenReach4, petRewardWhenReach15, skinRewardWhenReach35;
  engine::Ref<engine::Button> buttonSpinFree, buttonSpinByAds;

  inline static bool receivedReward = false;
  inline static bool reachedGiftCheckPoint = false;
  inline static float currentTime = -1.f;  // -1 while idle

  // Requests a spin; the wheel starts it on its next frame.
  static void StartSpinning() { currentTime = 0.f; }
  // The sector a spin lands on: uniform in 1 .. numberOfRewards - 1.
  static int DrawSector(int numberOfRewards);
  // The reward a label names, handed to the item-received screen; false when it names nothing.
  static bool GetReward(const std::string& text);
  // The milestone item at `progress` spins (4, 15, 35), handed to the item-received screen.
  void GrantMilestone(int progress);

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void RotateNow();

  // The sector drawn by the last spin.
  int drawnIndex() const { return index_; }
  bool spinning() const { return spinning_; }

  static void ResetStatics();

 private:
  void SetWheelAngle(float degrees);
  void SetSpinButtonsClickable(bool free, bool byAds);
  void FinishSpin();

  bool spinning_ = false;
  int index_ = 0;
  float startAngle_ = 0.f;
  float angleWant_ = 0.f;
};

}  // namespace game
