#pragma once
// The developer dialog that grants a rewarded advertisement's result without an advertisement.
// It acts only in development runs (--dev), where F8 opens it; it sits on the always-present
// AdUI screen and shows its dialog child. "Watched" applies the reward
// `message` names and closes the dialog; "Back" closes it. The game never sets `message`, so it
// grants the invisible revive unless a developer sets another.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonAdTest : public engine::Component {
 public:
  enum class MessageCode {
    ReviveInvisible = 0,
    BecomePoweredUp = 1,
    CanSeeThroughWall = 2,
    MultiplyReward = 3,
    MultiplyRewardBonus = 4,
    PurchaseSkinByAd = 5,
    PurchasePetByAd = 6,
    RewardX3Keys = 7,
    ChooseHiderRole = 8,
    ChooseSeekerRole = 9,
    BuySkinHiderByAds = 10,
    BuySkinSeekerByAds = 11,
    BuyPetByAds = 12,
    StartSpinningByAds = 13,
    ReceiveProgressReward = 14,
    PowerUpByAds = 15,
    SeeThroughWallByAds = 16,
  };

  engine::Ref<engine::GameObject> adUI;  // the dialog

  inline static MessageCode message = MessageCode::ReviveInvisible;
  inline static std::string messageContent;
  inline static engine::Ref<engine::GameObject> sender;
  inline static engine::Ref<engine::GameObject> target;

  void BackButton();
  void WatchedButton();

  void Update() override;

  static void ResetStatics();

 private:
  // Applies the reward; false when the dialog is to stay open.
  bool Grant();
  void Hide();
};

}  // namespace game
