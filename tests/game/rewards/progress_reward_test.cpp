// Progress rewards: the victory screen's gauge and its steps, the offer when it is full, the
// claim (the item, or the gold offered instead of an item owned) and skipping; the slider gauge,
// built here, offering as soon as its animation ends.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/stored_prefs.h"
#include "game/meta/rewards/progress_reward.h"
#include "rewards_fixture.h"

namespace game::rewards_testing {
namespace {

TEST(ProgressRewardSteps, GrowWithTheRewardsReceivedInEachGauge) {
  struct Case {
    int received, image, slider;
  };
  // The rows sit at the edges of each range. The image gauge goes from 3 to 4 steps after one
  // reward and to 5 after three; the slider gauge goes to 4 after three and to 5 after six. The
  // row with 20 checks that neither grows further.
  for (const Case& c : {Case{0, 3, 3}, Case{1, 4, 3}, Case{2, 4, 3}, Case{3, 5, 4}, Case{5, 5, 4}, Case{6, 5, 5}, Case{20, 5, 5}}) {
    SCOPED_TRACE(c.received);
    EXPECT_EQ(ImageGaugeSteps(c.received), c.image);
    EXPECT_EQ(SliderGaugeSteps(c.received), c.slider);
  }
  // The text is rounded to one decimal, so 66.666 becomes 66.7, and the decimal stays for whole
  // numbers.
  EXPECT_EQ(PercentText(2.f / 3.f), "66.7%");
  EXPECT_EQ(PercentText(1.f), "100.0%");
}

// Opening the victory screen adds a step to the gauge, and closing it brings up the offer if the
// gauge is full. Three stored values link the rounds: the steps so far, the item being worked
// towards and the number of rewards received, which sets how many steps the next gauge needs.
class ProgressRewardTest : public RewardsTest {
 protected:
  static constexpr const char* kGauge = "/Canvas/VictoryUI/ProgressReward";
  static constexpr const char* kOffer = "/Canvas/ProgressRewardUI";
  static constexpr const char* kReceive = "/Canvas/ProgressRewardUI/Panel/ButtonReceive";

  void Victory() {
    Object("/Canvas/VictoryUI")->SetActive(true);
    Frames(1);
  }
  void CloseVictory() {
    Object("/Canvas/VictoryUI")->SetActive(false);
    Frames(1);
  }
  static int Stored() { return StoredPrefs::Read(Keys::RewardProgress); }
  static std::string StoredReward() { return StoredPrefs::Read(Keys::CurrentRewardForRewardProgress); }
  // Left is the part still to be earned, so its fill shrinks as progress grows, from 1 down to 0.
  float Fill() { return Component<engine::Image>(std::string(kGauge) + "/Picture/Left")->fillAmount; }
  ButtonProgressReward* Receive() { return Component<ButtonProgressReward>(kReceive); }
};

TEST_F(ProgressRewardTest, TheThirdVictoryFillsTheFirstGaugeAndItsCloseOffersTheSkin) {
  std::string skin;
  // With no reward received yet the gauge needs three steps, so the third round fills it.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    Victory();
    ASSERT_TRUE(Shown(kGauge));
    // The test does not fix the item, so the first round's choice is remembered and the later
    // rounds are compared with it.
    if (round == 1) skin = Component<ProgressRewardController>(kGauge)->currentReward;
    EXPECT_EQ(Component<ProgressRewardController>(kGauge)->currentReward, skin) << "one item until it is given";
    // The percentage starts from the progress before this victory: in round 2 it is 1/3, and the
    // animation then carries the text to 66.7%.
    EXPECT_NEAR(Component<ProgressRewardController>(kGauge)->currentProgressPercentage, (round - 1) / 3.f, 1e-4f);
    EXPECT_EQ(TextureOf(std::string(kGauge) + "/Picture"), "Preview " + skin);
    // Long enough for the gauge's animation to finish, so the text and the fill are at their final
    // values.
    Run(1.1f);
    EXPECT_EQ(TextOf(std::string(kGauge) + "/Percent"), round == 3 ? "100.0%" : PercentText(round / 3.f));
    EXPECT_NEAR(Fill(), 1.f - round / 3.f, 1e-4f);
    EXPECT_FALSE(Shown(kOffer)) << "offered when the victory screen closes";
    CloseVictory();
    EXPECT_EQ(Shown(kOffer), round == 3);
  }
  EXPECT_FALSE(skin.empty());
  EXPECT_EQ(ButtonProgressReward::itemName, skin);
  EXPECT_EQ(State(skin), ItemState::kNotOwned) << "a skin not owned is offered";
  // Progress and the chosen item are cleared, and the count raised, when the offer appears and not
  // when it is claimed.
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(StoredPrefs::Read(Keys::RewardReceivedCount), 1);
  EXPECT_TRUE(StoredReward().empty());
  EXPECT_TRUE(Shown(std::string(kOffer) + "/Panel/Content/Picture"));
  EXPECT_FALSE(Shown(std::string(kOffer) + "/Panel/Content/GoldInstead"));
  EXPECT_FALSE(Shown(std::string(kOffer) + "/Panel/ButtonSkip"));
  // Time passes so that the skip button, hidden when the offer opens, can appear.
  Run(2.1f);
  EXPECT_TRUE(Shown(std::string(kOffer) + "/Panel/ButtonSkip")) << "the skip button comes after a while";
  // This only requests the advertisement. The skin is granted by the callback run below.
  Receive()->ReceiveReward();
  ASSERT_EQ(adRequests.size(), 1u);
  EXPECT_EQ(adRequests[0].placement, "KLV_receive_progress_reward");
  EXPECT_EQ(State(skin), ItemState::kNotOwned) << "nothing before the advertisement is watched";
  adRequests[0].grant();
  Frames(1);
  EXPECT_EQ(State(skin), ItemState::kOwned);
  EXPECT_FALSE(Shown(kOffer));
  // The second reward takes four steps.
  Victory();
  Run(1.1f);
  // One reward has been received, so the gauge now has four steps and the first victory fills a
  // quarter.
  EXPECT_EQ(TextOf(std::string(kGauge) + "/Percent"), "25.0%");
  EXPECT_NE(Component<ProgressRewardController>(kGauge)->currentReward, skin) << "the owned skin is not chosen again";
}

TEST_F(ProgressRewardTest, AnOwnedItemIsOfferedAsGoldThatAClaimPaysOnceAndSkippingLosesTheReward) {
  struct Case {
    const char* item;
    bool skip;
  };
  for (const Case& c : {Case{"SkinJock", false}, Case{"PetWolf", false}, Case{"SkinJock", true}}) {
    SCOPED_TRACE(std::string(c.item) + (c.skip ? " skipped" : ""));
    ItemState::Write(c.item, ItemState::kOwned);
    // Two steps with no reward received is one short of the three needed, so the next victory
    // fills the gauge.
    StoredPrefs::Write(Keys::RewardProgress, 2);
    // The offer in the previous case raised this count. Left at 1 it would ask for four steps, and
    // the gauge would not fill.
    StoredPrefs::Write(Keys::RewardReceivedCount, 0);
    // Naming the item in advance makes the gauge offer one that is already owned.
    StoredPrefs::Write(Keys::CurrentRewardForRewardProgress, std::string(c.item));
    Victory();
    // The screen closes after a single frame, long before the animation could end, and the offer
    // must come all the same.
    CloseVictory();
    ASSERT_TRUE(Shown(kOffer));
    EXPECT_TRUE(Shown(std::string(kOffer) + "/Panel/Content/GoldInstead"));
    EXPECT_FALSE(Shown(std::string(kOffer) + "/Panel/Content/Picture"));
    const int gold = StoredGold();
    // Emptied so that the indices 0 and 1 below refer to this case's own requests.
    adRequests.clear();
    if (c.skip) {
      Component<ButtonProgressReward>(std::string(kOffer) + "/Panel/ButtonSkip")->SkipReward();
    } else {
      Receive()->ReceiveReward();
      // Both requests are made before either advertisement is watched, and both are then granted.
      // The second grant must find the reward already claimed, so the gold rises by 300 and not
      // 600.
      Receive()->ReceiveReward();
      ASSERT_EQ(adRequests.size(), 2u);
      adRequests[0].grant();
      adRequests[1].grant();
    }
    Frames(1);
    EXPECT_FALSE(Shown(kOffer));
    // Skipping closes the offer without paying, and the reward is lost.
    EXPECT_EQ(StoredGold(), gold + (c.skip ? 0 : 300)) << "the gold written on the screen, once";
    EXPECT_EQ(State(c.item), ItemState::kOwned);
    EXPECT_EQ(Stored(), 0) << "the next reward starts from nothing";
    EXPECT_TRUE(StoredReward().empty());
  }
}

TEST_F(ProgressRewardTest, TheSliderGaugeOffersAsSoonAsItsAnimationEnds) {
  engine::GameObject& gauge = world->CreateGameObject("SliderGauge", &Object("/Canvas")->transform());
  // Inactive until a case switches it on, so the component does not start before its text and
  // picture references are set.
  gauge.SetActive(false);
  gauge.AddComponent<engine::RectTransform>();
  auto& slider = gauge.AddComponent<engine::Slider>();
  // The slider runs from 0 to 100, so its value reads as a percentage.
  slider.maxValue = 100.f;
  engine::GameObject& percent = world->CreateGameObject("Percent", &gauge.transform());
  percent.AddComponent<engine::RectTransform>();
  auto& text = percent.AddComponent<engine::Text>();
  auto& variant = gauge.AddComponent<ProgressRewardSlider>();
  variant.percentageText = &text;
  // The preview pictures are borrowed from the store screen's lists, as the gauge built here has
  // none of its own.
  variant.petModelPreviewPR = Object("/Canvas/StoreUI/Pictures/PetPictures");
  variant.skinHiderPreviewPR = Object("/Canvas/StoreUI/Pictures/SkinPictures");
  struct Case {
    int received, progress;
    bool offered;
  };
  // The fourth reward needs four steps.
  for (const Case& c : {Case{0, 1, false}, Case{2, 2, true}, Case{3, 2, false}, Case{3, 3, true}}) {
    // Packs both numbers into one trace value: three received and two steps show as 32.
    SCOPED_TRACE(c.received * 10 + c.progress);
    StoredPrefs::Write(Keys::RewardReceivedCount, c.received);
    StoredPrefs::Write(Keys::RewardProgress, c.progress);
    StoredPrefs::Write(Keys::CurrentRewardForRewardProgress, std::string());
    gauge.SetActive(true);
    Frames(1);
    const std::string item = variant.currentReward;
    EXPECT_TRUE(item.starts_with("Skin") || item.starts_with("Pet")) << item;
    // Half a second is still within the animation. The later 0.6 brings the total to 1.1, past its
    // end.
    Run(0.5f);
    EXPECT_FALSE(Shown(kOffer)) << "not before the animation ends";
    Run(0.6f);
    EXPECT_EQ(Shown(kOffer), c.offered);
    if (c.offered) {
      EXPECT_EQ(ButtonProgressReward::itemName, item);
      EXPECT_EQ(ButtonProgressReward::itemCode, item.starts_with("Pet") ? RewardCode::Pet : RewardCode::Skin);
      // Once the offer is made the slider is back at zero, ready for the next gauge.
      EXPECT_EQ(slider.value(), 0.f);
    } else {
      // Two of three steps give 66.67 in the first row, and three of four give 75 in the third.
      EXPECT_NEAR(slider.value(), 100.f * (c.progress + 1) / SliderGaugeSteps(c.received), 0.01f);
    }
    gauge.SetActive(false);
    // The offer is closed by hand, since otherwise the next case would find it still showing
    // before its own animation ends.
    Object(kOffer)->SetActive(false);
    Frames(1);
    // An offer resets the steps to 0 and adds one to the received count; otherwise the step just
    // gained is kept.
    EXPECT_EQ(Stored(), c.offered ? 0 : c.progress + 1);
    EXPECT_EQ(StoredPrefs::Read(Keys::RewardReceivedCount), c.received + (c.offered ? 1 : 0));
  }
}

}  // namespace
}  // namespace game::rewards_testing
