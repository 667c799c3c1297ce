// The reward boxes: opening boxes with keys, the best prize and its claim, the draws, the extra
// keys for an advertisement, and leaving.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/stored_prefs.h"
#include "game/meta/rewards/ui_reward.h"
#include "game/world/keys_collected.h"
#include "rewards_fixture.h"

namespace game::rewards_testing {
namespace {

// Drives the reward screen through the game's own scene: the tests reach boxes by path, press them
// through ButtonReward and read the results from the texts, the visibility and the stored gold.
// The prize is drawn when the screen opens, so the box helpers make sense after Open.
class RewardBoxesTest : public RewardsTest {
 protected:
  static constexpr const char* kScreen = "/Canvas/RewardUI";
  static constexpr int kBoxes = 9;

  static std::string BoxPath(int i) { return std::string(kScreen) + "/Layout/Board/Grid/Box" + std::to_string(i); }
  UIReward* Screen() { return Component<UIReward>(kScreen); }
  // The keys are collected before the screen is activated, so the opening already finds them. They
  // add to the keys held before, and Open(0) opens the screen without adding a key.
  void Open(int keys) {
    for (int i = 0; i < keys; ++i) KeysCollected::CollectKey();
    Object(kScreen)->SetActive(true);
    Frames(1);
  }
  // Switches the screen off so that the next Open is a real activation with a new draw.
  void Leave() {
    Object(kScreen)->SetActive(false);
    Frames(1);
  }
  void Tap(int box) {
    Component<ButtonReward>(BoxPath(box))->BoxOnClick();
    Frames(1);
  }
  std::string Prize(int box) { return TextOf(BoxPath(box) + "/Content/Value"); }
  // Finds the box whose value text is the name of the best prize, or gives -1 if none shows it. It
  // works on closed boxes too, because the text is read without regard to visibility.
  int PrizeBox() {
    for (int i = 0; i < kBoxes; ++i) {
      if (Prize(i) == Screen()->bestPrizeName) return i;
    }
    return -1;
  }
  // Returns the gold box that comes after skip other gold boxes, or -1 when there are too few. The
  // && lowers skip for gold boxes alone. With the prize in box 1 and skip 2, box 0 lowers it to 1,
  // box 1 is passed over, box 2 lowers it to 0 and box 3 is returned.
  int GoldBox(int skip = 0) {
    for (int i = 0; i < kBoxes; ++i) {
      if (Prize(i) != Screen()->bestPrizeName && skip-- == 0) return i;
    }
    return -1;
  }
  // The names come in the order of the scene's children, and the tests depend on that order: the
  // last name is the pet that is not drawn.
  static std::vector<std::string> Pets() {
    std::vector<std::string> pets;
    for (engine::Transform* pet : Object("/Canvas/StoreUI/Pictures/PetPictures")->transform().children()) {
      pets.push_back(pet->gameObject().name);
    }
    return pets;
  }
};

TEST_F(RewardBoxesTest, ThreeKeysOpenThreeGoldBoxesAndPayEachOnceThenTheButtonsAppear) {
  Open(3);
  ASSERT_TRUE(Shown(kScreen));
  EXPECT_FALSE(Shown(kScreen + std::string("/Layout/ButtonDone")));
  int expected = StoredGold();
  for (int tap = 0; tap < 3; ++tap) {
    // Opening a box leaves its text in place, so skipping tap gold boxes gives a new box at each
    // turn.
    const int box = GoldBox(tap);
    ASSERT_GE(box, 0);
    EXPECT_FALSE(Shown(BoxPath(box) + "/Content"));
    Tap(box);
    expected += std::stoi(Prize(box));
    EXPECT_EQ(StoredGold(), expected);
    EXPECT_TRUE(Shown(BoxPath(box) + "/Content/Value"));
    EXPECT_FALSE(Shown(BoxPath(box) + "/Cover"));
    EXPECT_EQ(KeysCollected::numberOfKeysCollected, 2 - tap);
    if (tap == 0) {
      // With an extra key in hand a second payment would be possible, so the check does not pass
      // merely for lack of keys. The count goes from 2 to 3, stays at 3 after the tap, and returns
      // to 2 for the next turn.
      KeysCollected::CollectKey();
      Tap(box);
      EXPECT_EQ(StoredGold(), expected) << "an opened box pays once";
      EXPECT_EQ(KeysCollected::numberOfKeysCollected, 3 - tap) << "and takes no key";
      KeysCollected::UncollectKey();
    }
  }
  EXPECT_TRUE(Shown(kScreen + std::string("/Layout/ButtonDone")));
  EXPECT_TRUE(Shown(kScreen + std::string("/Layout/ButtonX3Key")));
  // The loop opened gold boxes 0 to 2, so the fourth one is still closed while no key is left.
  const int closed = GoldBox(3);
  Tap(closed);
  EXPECT_FALSE(Shown(BoxPath(closed) + "/Content")) << "no key, no box";
  EXPECT_EQ(StoredGold(), expected);
}

TEST_F(RewardBoxesTest, TheBestPrizeIsAPetNotOwnedAndItsClaimMakesItOwned) {
  const std::vector<std::string> pets = Pets();
  ASSERT_GE(pets.size(), 3u);
  // Every pet owned but two: the prize is one of those two, and never the last of them.
  for (size_t i = 0; i + 2 < pets.size(); ++i) ItemState::Write(pets[i], ItemState::kOwned);
  Open(3);
  UIReward* screen = Screen();
  // With five pets, numbers 0 to 2 are owned and number 4 is not drawn, which leaves number 3 as
  // the one possible prize.
  EXPECT_EQ(screen->bestPrizeName, pets[pets.size() - 2]);
  EXPECT_EQ(TextureOf(std::string(kScreen) + "/Layout/Top/BestPrize"), "Preview " + screen->bestPrizeName);
  const int box = PrizeBox();
  ASSERT_GE(box, 0);
  EXPECT_FALSE(Shown(BoxPath(box) + "/Content/GoldIcon"));
  EXPECT_EQ(TextureOf(BoxPath(box) + "/Content/Picture"), "Preview " + screen->bestPrizeName);
  const int gold = StoredGold();
  Tap(box);
  EXPECT_EQ(StoredGold(), gold) << "the pet pays no gold";
  ASSERT_TRUE(Shown(kItemRecv));
  EXPECT_EQ(ButtonItemRecv::itemCode, ItemCode::Pet);
  EXPECT_TRUE(Shown(std::string(kItemRecv) + "/Panel/Content/Picture"));
  EXPECT_FALSE(Shown(std::string(kItemRecv) + "/Panel/Content/GoldPanel"));
  EXPECT_EQ(TextureOf(std::string(kItemRecv) + "/Panel/Content/Picture"), "Preview " + screen->bestPrizeName);
  // Tapping the box just shows the prize. The state changes with the claim, so this check has to
  // come before Claim.
  EXPECT_EQ(State(screen->bestPrizeName), ItemState::kNotOwned) << "owned only once claimed";
  Claim();
  EXPECT_EQ(State(screen->bestPrizeName), ItemState::kOwned);
  EXPECT_FALSE(Shown(kItemRecv));
}

TEST_F(RewardBoxesTest, WithEveryPetOwnedThePrizeIsStillAPetButTheLastAndItsStateStays) {
  const std::vector<std::string> pets = Pets();
  for (const std::string& pet : pets) ItemState::Write(pet, ItemState::kOwned);
  // The first pet is put in use after all were marked owned; written earlier, the loop would have
  // replaced its state.
  ItemState::Write(pets[0], ItemState::kInUse);
  std::set<std::string> drawn;
  for (int opening = 0; opening < 40; ++opening) {
    Open(0);
    drawn.insert(Screen()->bestPrizeName);
    Leave();
  }
  EXPECT_EQ(drawn.count(pets.back()), 0u);
  // The draw is random, so over 40 openings the test asks for at least two different pets and not
  // for a fixed sequence.
  EXPECT_GE(drawn.size(), 2u);
  for (const std::string& pet : drawn) EXPECT_NE(std::find(pets.begin(), pets.end(), pet), pets.end()) << pet;
  // Claiming the following pet again leaves it following.
  bool drewIt = false;
  // Leaving comes first in the turn, so the loop ends with the screen still open on the wanted
  // prize. Sixty openings are a limit in case the draw keeps missing the first pet.
  for (int opening = 0; opening < 60 && !drewIt; ++opening) {
    Leave();
    Open(3);
    drewIt = Screen()->bestPrizeName == pets[0];
  }
  ASSERT_TRUE(drewIt);
  Tap(PrizeBox());
  Claim();
  EXPECT_EQ(State(pets[0]), ItemState::kInUse);
}

TEST_F(RewardBoxesTest, EachOpeningDrawsGoldInItsRangeAndOnePrizeBoxNeverTheLastOnAFirstOpening) {
  UIReward* screen = Screen();
  screen->minGold = 10;
  screen->maxGold = 50;
  std::set<int> prizeBoxes;
  for (int opening = 0; opening < 60; ++opening) {
    screen->boxListToBringSkinOrPet.clear();  // as on the first opening
    Open(0);
    // There is a gold amount for each of the nine boxes, even though one of them shows the pet
    // instead.
    ASSERT_EQ(screen->prizesList.size(), 9u);
    for (const std::string& gold : screen->prizesList) {
      EXPECT_GE(std::stoi(gold), 10);
      // The upper bound is exclusive: with maxGold at 50 the largest amount is 49.
      EXPECT_LE(std::stoi(gold), 49);
    }
    int prizes = 0;
    for (int i = 0; i < kBoxes; ++i) prizes += Prize(i) == screen->bestPrizeName;
    EXPECT_EQ(prizes, 1);
    prizeBoxes.insert(PrizeBox());
    for (int i = 0; i < kBoxes; ++i) {
      EXPECT_TRUE(Shown(BoxPath(i) + "/Cover"));
      EXPECT_FALSE(Shown(BoxPath(i) + "/Content"));
    }
    Leave();
  }
  // The list is cleared before each opening, so all 60 count as first openings and the last index,
  // 8, must not turn up.
  EXPECT_EQ(prizeBoxes.count(kBoxes - 1), 0u);
  EXPECT_GE(prizeBoxes.size(), 5u);
}

TEST_F(RewardBoxesTest, MoreKeysOnlyForAWatchedAdvertisementAndLeavingTakesTheKeysLeft) {
  Open(3);
  for (int i = 0; i < 3; ++i) Tap(GoldBox(i));
  ASSERT_EQ(KeysCollected::numberOfKeysCollected, 0);
  auto* more = Component<ButtonReward>(kScreen + std::string("/Layout/ButtonX3Key"));
  more->ButtonX3KeysOnClick();
  ASSERT_EQ(adRequests.size(), 1u);
  EXPECT_EQ(adRequests[0].placement, "KLV_x3_keys");
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 0) << "nothing before the advertisement is watched";
  adRequests[0].grant();
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 3);
  EXPECT_TRUE(UIReward::didPlayerWatchAds);
  const int opened = GoldBox(0);
  const int gold = StoredGold();
  Tap(opened);
  EXPECT_EQ(StoredGold(), gold) << "opened boxes stay open and pay nothing more";
  // The tap on the opened box took no key, so all three are still there and this fourth gold box
  // brings the count to 2.
  Tap(GoldBox(3));
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 2);
  Component<ButtonReward>(kScreen + std::string("/Layout/ButtonDone"))->CloseRewardUI();
  Frames(1);
  EXPECT_FALSE(Shown(kScreen));
  EXPECT_EQ(KeysCollected::numberOfKeysCollected, 0);
  // The two keys left must go from the stored value as well as from memory, or they would come
  // back at the next start.
  EXPECT_EQ(StoredPrefs::Read(Keys::numberOfKeysCollected), 0);
}

TEST_F(RewardBoxesTest, TheMainMenuOpensTheBoxesAtThreeKeys) {
  KeysCollected::CollectAllKey();
  engine::GameObject* menu = UIController::mainMenuUIStatic.get();
  // The menu is switched off and on again so that its activation runs with the keys already
  // collected.
  menu->SetActive(false);
  menu->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Shown(kScreen));
}

}  // namespace
}  // namespace game::rewards_testing
