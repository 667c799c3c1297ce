#pragma once
// Progress rewards: every won round moves a gauge on the victory screen one step towards an item;
// when it is full the progress-reward screen offers the item for a rewarded advertisement. The
// steps needed grow with the rewards received (3, then 4, then 5). Two interchangeable gauges
// keep the same stored values: `ProgressRewardController` (a picture emptied by a fill, skins
// only, offered as the victory screen closes) and `ProgressRewardSlider` (a slider, a skin or a
// pet, offered as soon as its animation ends).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Slider;
class Text;
}  // namespace engine

namespace game {

// "66.7%": a fraction as a percentage with one decimal.
std::string PercentText(float fraction);

// The steps to the next reward after `received` rewards: the image gauge needs 3 for the first,
// 4 for the second and third, 5 afterwards; the slider 3 for the first three, 4 for the next
// three, 5 afterwards.
int ImageGaugeSteps(int received);
int SliderGaugeSteps(int received);

// What both gauges share: the stored values, and the step made each time a gauge comes on.
class ProgressRewardGauge : public engine::Component {
 public:
  static constexpr float kTweenSeconds = 1.f;

  int rewardProgress = 0;
  int rewardProgressLimit = 3;
  int rewardReceivedCount = 0;
  std::string currentReward;
  engine::Ref<engine::RawImage> rewardImage;
  engine::Ref<engine::Text> percentageText;
  engine::Ref<engine::GameObject> petModelPreviewPR, skinHiderPreviewPR;
  float currentProgressPercentage = 0.f, progressPercentage = 0.f;

  void IncreaseRewardProgress() { ++rewardProgress; }
  void ResetRewardProgress() { rewardProgress = 0; }
  void ResetReward() { currentReward.clear(); }
  void IncreaseRewardReceivedCount() { ++rewardReceivedCount; }

 protected:
  // Reads the stored values and makes this showing's step; `steps` gives the limit.
  void Step(int (*steps)(int));
  void Store() const;
  // The text counting from the shown percentage to the new one.
  engine::Tween TweenPercentage();
  // When full: the offer of `code`'s item on the progress-reward screen, and the next reward
  // starts from nothing. True when it offered.
  bool OfferWhenFull(int code);
  void ShowPercentage(float fraction);
  void ShowPicture(const engine::GameObject* pictures);

  float shownPercentage_ = 0.f;
};

class ProgressRewardController : public ProgressRewardGauge {
 public:
  engine::Ref<engine::Image> fill;  // covers what is left
  // The skins' render set-ups: on while the gauge shows, so the pictures hold their skins.
  engine::Ref<engine::GameObject> skinRenderTexture;
  float currentFillAmount = 1.f, fillAmount = 1.f;

  void OnEnable() override;
  void OnDisable() override;
};

class ProgressRewardSlider : public ProgressRewardGauge {
 public:
  engine::Ref<engine::Slider> progressSlider;  // 0 to 100
  engine::Ref<engine::GameObject> rewardValue;
  engine::Ref<engine::GameObject> petRenderTexture, skinRenderTexture;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // The completion check, with the limit worked out again first.
  void ShowProgressPercentage();

 private:
  void ChooseAndShowItem();

  engine::Tween sliderTween_;
};

// The progress-reward screen: its skip button comes after `skipDuration` seconds.
class UIProgressReward : public engine::Component {
 public:
  static constexpr const char* kRewardSound = "KLV_SFXReward";

  float skipTimer = 0.f;
  float skipDuration = 2.f;
  engine::Ref<engine::GameObject> buttonSkip;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

enum class RewardCode { Skin = 0, Pet = 1 };

// On the offer's claim and skip buttons. The claim pays once: the item, or the gold written on the
// screen when the item is owned already.
class ButtonProgressReward : public engine::Component {
 public:
  static constexpr const char* kClaimPlacement = "KLV_receive_progress_reward";

  engine::Ref<engine::GameObject> skinRenderTexture;
  engine::Ref<engine::GameObject> contentGO;  // its child 3: the gold offered instead
  engine::Ref<engine::RawImage> content;      // the item's picture
  engine::Ref<engine::GameObject> petModelPreview, skinHiderModelPreview;
  int goldReward = 0;

  inline static RewardCode itemCode = RewardCode::Skin;
  inline static std::string itemName;
  // An offer on screen not yet claimed or skipped.
  inline static bool offerOpen = false;

  void OnEnable() override;
  void OnDisable() override;
  void ReceiveReward();
  void ReceiveRewardReal(int adResult);
  void SkipReward();

  static void ResetStatics();
};

}  // namespace game
