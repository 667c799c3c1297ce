// The lucky wheel: the draw, a spin landing under the pointer and paying through the
// item-received screen, the sectors' faces, the milestone gifts, the free spin's cooldown and
// the advertisement spin.
#include <cmath>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/services/date_time.h"
#include "engine/ui/button.h"
#include "game/core/stored_prefs.h"
#include "game/levels/levels_manager.h"
#include "game/meta/rewards/button_lucky_wheel.h"
#include "game/meta/rewards/lucky_spin_progress_slider.h"
#include "game/meta/rewards/spin_lucky_wheel.h"
#include "rewards_fixture.h"

namespace game::rewards_testing {
namespace {

// 2026-03-02 12:00 UTC.
const engine::DateTime kNoon = engine::DateTime::FromUnixTicks(1772452800LL * engine::DateTime::kTicksPerSecond);

// Takes fractions, so 239.9 minutes is 14394 seconds, six seconds short of four hours.
engine::DateTime MinutesAfter(const engine::DateTime& moment, double minutes) { return moment.AddSeconds(minutes * 60.0); }

// std::fmod keeps the sign of its input, so negative angles are lifted by a full turn: -30 becomes
// 330, and 390 becomes 30.
float Normalised(float degrees) {
  const float a = std::fmod(degrees, 360.f);
  return a < 0.f ? a + 360.f : a;
}

// The tests work on the scene's own objects, found by path: they open the wheel screen, start a
// spin through the static request or a button, and run frames until the item-received screen shows
// the result. Stored preferences and statics such as LevelsManager::luckyWheelUnlockTime carry
// state between those steps, so they are written before the screen opens.
class LuckyWheelTest : public RewardsTest {
 protected:
  static constexpr const char* kScreen = "/Canvas/LuckyWheelUI";
  static constexpr const char* kWheel = "/Canvas/LuckyWheelUI/WheelArea/Tilt/Wheel";
  static constexpr const char* kFreeSpin = "/Canvas/LuckyWheelUI/Side/ButtonSpinFree";
  static constexpr const char* kAdSpin = "/Canvas/LuckyWheelUI/Side/ButtonSpinAd";
  static constexpr const char* kMenuMark = "/Canvas/MainMenuUI/ButtonWheel/ReadyMark";

  // The pinned clock is static and would outlive the test. Unpinning in the destructor also covers
  // tests that stop at a failed assertion.
  ~LuckyWheelTest() override { engine::DateTime::PinNow(std::nullopt); }

  void OpenWheel() {
    Object(kScreen)->SetActive(true);
    Frames(1);
  }
  SpinLuckyWheel* Wheel() { return Component<SpinLuckyWheel>(kWheel); }
  static std::string Sector(int i) { return std::string(kWheel) + "/Rewards/Reward" + std::to_string(i); }
  // Spins and runs until the item-received screen shows the reward; the sector drawn.
  int SpinToTheEnd() {
    // This only asks for a spin. The wheel takes it up in the next frame, so a frame runs before
    // spinning() is expected to be true.
    SpinLuckyWheel::StartSpinning();
    Frames(1);
    EXPECT_TRUE(Wheel()->spinning());
    // The limit is the wheel's own spin time plus a second, so a wheel that never stops fails the
    // test instead of hanging it.
    EXPECT_TRUE(RunUntil([this] { return !Wheel()->spinning(); }, Wheel()->timeRotate + 1.f));
    // One more frame lets the reward screen appear before the caller looks at it.
    Frames(1);
    return Wheel()->drawnIndex();
  }
  static bool Clickable(const std::string& path) { return Component<engine::Button>(path)->interactable; }
};

TEST(LuckyWheelDraw, TheDrawnSectorIsOneToElevenNeverZero) {
  // A fixed seed makes the 2000 draws the same on every run.
  engine::Random::InitState(7);
  std::set<int> drawn;
  for (int i = 0; i < 2000; ++i) drawn.insert(SpinLuckyWheel::DrawSector(12));
  // Comparing whole sets checks both sides: 0 and 12 never come up, and each sector from 1 to 11
  // does.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(LuckyWheelCooldown, TheDisplayShowsHoursWithinTheDayAndMinutes) {
  struct Case {
    double minutesLeft;
    const char* shown;
  };
  // 239 minutes is 3 hours and 59 minutes. Whole days drop out, so 25 h 5 min shows 01H : 05M and
  // 48 hours shows zeros, and a part of a minute is cut off, not rounded up.
  for (const Case& c : {Case{239, "03H : 59M"}, Case{65, "01H : 05M"}, Case{0.5, "00H : 00M"},
                        Case{25 * 60 + 5, "01H : 05M"}, Case{48 * 60, "00H : 00M"}}) {
    SCOPED_TRACE(c.minutesLeft);
    EXPECT_EQ(CooldownText(kNoon, MinutesAfter(kNoon, c.minutesLeft)), c.shown);
  }
}

TEST_F(LuckyWheelTest, ASpinLandsOnTheDrawnSectorUnderThePointerAndPaysItsReward) {
  TurnAdsOff();
  OpenWheel();
  const engine::Transform& pointer = Object("/Canvas/LuckyWheelUI/WheelArea/Pointer")->transform();
  for (int spin = 0; spin < 4; ++spin) {
    // Read again for each spin, because an earlier one may have paid gold.
    const int gold = StoredGold();
    const int index = SpinToTheEnd();
    ASSERT_TRUE(index >= 1 && index <= 11) << index;
    // Twelve sectors share the circle at 30 degrees each, so drawing sector 4 leaves the wheel
    // turned to 120.
    EXPECT_NEAR(Normalised(Object(kWheel)->transform().localEulerAngles().z), 30.f * index, 0.01f);
    // The sector's label stands straight up from the wheel's centre, where the pointer is.
    const float labelUp = Normalised(Object(Sector(index))->transform().eulerAngles().z + 0.5f) - 0.5f;
    // The half degree added before normalising and taken off after it keeps a tiny negative angle
    // near zero. Without it -0.005 would read as 359.995 and fail this comparison.
    EXPECT_NEAR(labelUp, 0.f, 0.01f) << "sector " << index << " under the pointer";
    EXPECT_GT(pointer.localPosition().y, 0.f);
    // The label is read before the claim, since claiming an item turns its sector's label to 200.
    const std::string label = TextOf(Sector(index) + "/Label");
    ASSERT_TRUE(Shown(kItemRecv));
    EXPECT_EQ(ButtonItemRecv::itemName, label);
    if (label == "200") {
      EXPECT_EQ(ButtonItemRecv::itemCode, ItemCode::Gold);
      EXPECT_EQ(TextOf(std::string(kItemRecv) + "/Panel/Content/GoldPanel/Amount"), "200G");
      Component<ButtonItemRecv>(kItemRecv)->ButtonClaimOnClick();
      // A second claim before any frame has run, like a double tap. The gold must still rise by
      // 200 and not by 400.
      Component<ButtonItemRecv>(kItemRecv)->ButtonClaimOnClick();
      Frames(1);
      EXPECT_EQ(StoredGold(), gold + 200) << "a claim pays once";
    } else {
      EXPECT_EQ(TextureOf(std::string(kItemRecv) + "/Panel/Content/Picture"), "Preview " + label);
      Claim();
      EXPECT_EQ(State(label), ItemState::kOwned);
      EXPECT_EQ(StoredGold(), gold);
      // The sector's face is checked one frame after the claim, once the wheel has had an update
      // to notice the new owner state.
      Frames(1);
      EXPECT_EQ(TextOf(Sector(index) + "/Label"), "200") << "an owned item's sector turns to gold";
    }
    EXPECT_TRUE(Clickable(kAdSpin));
  }
  // Each of the four spins adds one, whatever it paid.
  EXPECT_EQ(LuckySpinProgressSlider::luckySpinProgress, 4);
}

TEST_F(LuckyWheelTest, AnOwnedItemsSectorShowsAndPays200Gold) {
  // Written before the wheel opens, so the sectors are first drawn with the skin already owned. An
  // item in use counts as owned here.
  ItemState::Write("SkinPunkGuy", ItemState::kInUse);
  OpenWheel();
  EXPECT_EQ(TextOf(Sector(1) + "/Label"), "200");
  EXPECT_TRUE(Shown(Sector(1) + "/Gold"));
  EXPECT_FALSE(Shown(Sector(1) + "/Item"));
  EXPECT_TRUE(Shown(Sector(3) + "/Item")) << "a pet not owned shows its picture";
  EXPECT_EQ(TextureOf(Sector(3) + "/Item"), "Preview PetFox");
  EXPECT_FALSE(Shown(Sector(3) + "/Gold"));
  const int gold = StoredGold();
  // The reward is granted straight from the label's text, without a spin, because the drawn sector
  // cannot be chosen.
  EXPECT_TRUE(SpinLuckyWheel::GetReward(TextOf(Sector(1) + "/Label")));
  Frames(1);
  EXPECT_EQ(TextOf(std::string(kItemRecv) + "/Panel/Content/GoldPanel/Amount"), "200G");
  Claim();
  EXPECT_EQ(StoredGold(), gold + 200);
  // Paying gold in place of the skin must not lower its state from in use to merely owned.
  EXPECT_EQ(State("SkinPunkGuy"), ItemState::kInUse);
  EXPECT_FALSE(SpinLuckyWheel::GetReward("Nothing here")) << "a label naming nothing grants nothing";
}

TEST_F(LuckyWheelTest, TheFourthSpinGivesItsSkinGiftOnceItsOwnRewardIsClaimed) {
  struct Case {
    int stateBefore;
    int stateAfter;
  };
  for (const Case& c : {Case{ItemState::kNotOwned, ItemState::kOwned}, Case{ItemState::kInUse, ItemState::kInUse}}) {
    SCOPED_TRACE(c.stateBefore);
    ItemState::Write("SkinHobo", c.stateBefore);
    // Three spins are already counted, so the single spin below is the fourth and reaches the
    // milestone.
    StoredPrefs::Write(Keys::LuckySpinProgress, 3);
    OpenWheel();
    SpinToTheEnd();
    ASSERT_TRUE(Shown(kItemRecv));
    EXPECT_NE(ButtonItemRecv::itemName, "SkinHobo");
    Claim();
    Frames(1);
    ASSERT_TRUE(Shown(kItemRecv)) << "the gift follows at once";
    EXPECT_EQ(ButtonItemRecv::itemCode, ItemCode::Skin);
    // The gift screen names the skin in both cases, but claiming it when it is already in use
    // leaves that state as it was.
    EXPECT_EQ(ButtonItemRecv::itemName, "SkinHobo");
    Claim();
    // The extra frame gives a second gift the chance to appear before the check that none does.
    Frames(2);
    EXPECT_FALSE(Shown(kItemRecv)) << "one gift";
    EXPECT_EQ(State("SkinHobo"), c.stateAfter);
    EXPECT_TRUE(Shown("/Canvas/LuckyWheelUI/Side/Progress/Marks/Mark4/Check"));
    // The stored progress is read after the screen closes. Closing also lets the second case open
    // the wheel anew with the count set back to 3.
    Object(kScreen)->SetActive(false);
    Frames(1);
    EXPECT_EQ(StoredPrefs::Read(Keys::LuckySpinProgress), 4);
  }
}

TEST_F(LuckyWheelTest, TheFreeSpinCoolsDownFourHoursWhileTheAdvertisementSpinStaysOpen) {
  engine::DateTime::PinNow(kNoon);
  // An unlock time equal to the present moment already counts as open.
  LevelsManager::luckyWheelUnlockTime = kNoon;
  OpenWheel();
  EXPECT_TRUE(Clickable(kFreeSpin));
  EXPECT_TRUE(Shown(kMenuMark));
  Component<ButtonLuckyWheel>(kFreeSpin)->StartSpinning();
  // The cooldown starts within the call itself, before a frame runs: 12:00 plus 240 minutes is
  // 16:00. The next check finds the same moment in the stored text.
  EXPECT_EQ(LevelsManager::luckyWheelUnlockTime, MinutesAfter(kNoon, 240));
  EXPECT_EQ(engine::DateTime::Parse(StoredPrefs::Read(Keys::LuckyWheelUnlockTime)), MinutesAfter(kNoon, 240));
  RunUntil([this] { return !Wheel()->spinning() && Shown(kItemRecv); }, 10.f);
  Claim();
  // One minute into the cooldown 239 minutes are left, which the timer shows as 03H : 59M.
  engine::DateTime::PinNow(MinutesAfter(kNoon, 1));
  Frames(1);
  EXPECT_FALSE(Clickable(kFreeSpin));
  EXPECT_TRUE(Shown(std::string(kFreeSpin) + "/Timer"));
  EXPECT_EQ(TextOf(std::string(kFreeSpin) + "/Timer/Text"), "03H : 59M");
  EXPECT_FALSE(Shown(kMenuMark));
  // A tap reaching the button now spins nothing.
  Component<ButtonLuckyWheel>(kFreeSpin)->StartSpinning();
  Frames(1);
  EXPECT_FALSE(Wheel()->spinning());
  // The advertisement spin: nothing until watched, then a spin, and the cooldown untouched.
  Component<ButtonLuckyWheel>(kAdSpin)->StartSpinningByAds();
  ASSERT_EQ(adRequests.size(), 1u);
  EXPECT_EQ(adRequests[0].placement, "KLV_spin_wheel_by_ad");
  Frames(2);
  EXPECT_FALSE(Wheel()->spinning()) << "an advertisement not watched spins nothing";
  // Stands for the advertisement having been watched. The spin is requested by this callback and
  // not by the tap.
  adRequests[0].grant();
  Frames(2);
  EXPECT_TRUE(Wheel()->spinning());
  EXPECT_EQ(LevelsManager::luckyWheelUnlockTime, MinutesAfter(kNoon, 240));
  // Six seconds before the end the menu mark must still be hidden; at exactly 240 minutes the free
  // spin opens.
  engine::DateTime::PinNow(MinutesAfter(kNoon, 239.9));
  Frames(1);
  EXPECT_FALSE(Shown(kMenuMark));
  engine::DateTime::PinNow(MinutesAfter(kNoon, 240));
  // The advertisement spin started above is still running and has to finish before the free button
  // is checked.
  RunUntil([this] { return !Wheel()->spinning(); }, 10.f);
  Frames(1);
  EXPECT_TRUE(Clickable(kFreeSpin));
  EXPECT_FALSE(Shown(std::string(kFreeSpin) + "/Timer"));
  EXPECT_TRUE(Shown(kMenuMark));
}

TEST_F(LuckyWheelTest, UnlockOpensTheFreeSpinAtOnce) {
  engine::DateTime::PinNow(kNoon);
  LevelsManager::luckyWheelUnlockTime = MinutesAfter(kNoon, 100);
  OpenWheel();
  EXPECT_FALSE(Clickable(kFreeSpin));
  // The clock stays pinned with 100 minutes to go, so the button can only open because of this
  // call.
  Component<ButtonLuckyWheel>(kFreeSpin)->UnlockButton();
  Frames(1);
  EXPECT_TRUE(Clickable(kFreeSpin));
}

}  // namespace
}  // namespace game::rewards_testing
