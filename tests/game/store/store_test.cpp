// The shipped store: its first opening, buying with gold and with advertisements, equipping,
// previews, its tabs, and the interstitial after shopping.
#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/pets/pet_follow_player.h"
#include "game/services/ingame_ad_manager.h"
#include "game/world/gold_collected_show.h"
#include "store_fixture.h"

namespace game::store_testing {
namespace {

// A missing image and an image without a texture both give an empty name, so callers can compare
// without checking first.
std::string TextureName(const engine::RawImage* image) {
  return image && image->texture ? image->texture->name : "";
}

// Lists the names of the direct children that are switched on, in child order. A null parent gives
// an empty list.
std::vector<std::string> ShownChildren(const engine::GameObject* parent) {
  std::vector<std::string> shown;
  if (!parent) return shown;
  for (engine::Transform* child : parent->transform().children()) {
    if (child->gameObject().activeSelf()) shown.push_back(child->gameObject().name);
  }
  return shown;
}

TEST_F(StoreTest, TheFirstOpeningWearsTheBaseSkinAndShowsNoPet) {
  // The base skin starts out as not owned, so it is the opening itself that puts it in use.
  ASSERT_EQ(State("SkinHiderBase"), ItemState::kNotOwned);
  OpenSkins();
  UIStore* store = Store();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(State("SkinHiderBase"), ItemState::kInUse);
  // Comparing the whole list also proves that no second skin is switched on in the preview.
  EXPECT_EQ(ShownChildren(store->skinRenderTexture.get()), std::vector<std::string>{"SkinHiderBase"});
  EXPECT_EQ(TextureName(store->skinPreview.get()), "Preview SkinHiderBase");
  EXPECT_FALSE(store->didPlayerHavePetFollowing);
  EXPECT_EQ(store->petPreview->color.a, 0.f) << "no pet: the pet preview is invisible";
  EXPECT_TRUE(ShownChildren(store->petRenderTexture.get()).empty());
  EXPECT_TRUE(Shown(SkinCell("SkinHiderBase", "InUse")));
  EXPECT_FALSE(Shown(SkinCell("SkinHiderBase", "ButtonBuyGold")));
  EXPECT_TRUE(Shown(SkinCell("SkinPunkGirl", "ButtonBuyGold")));
  EXPECT_EQ(TextOf(SkinCell("SkinPunkGirl", "ButtonBuyGold/Value")), "1000");
  EXPECT_EQ(TextureName(Component<engine::RawImage>(SkinCell("SkinJock", "ButtonSelect/Image"))), "Preview SkinJock")
      << "each cell shows its skin's picture";
}

TEST_F(StoreTest, GoldBuysASkinOnlyWhenTheWalletHoldsItsPriceAndBuyingEquipsIt) {
  struct Case {
    int gold;
    bool bought;
  };
  // The price is 1000, so these are the two sides of the limit: exactly enough leaves 0 in the
  // wallet, and one coin short changes nothing.
  for (const Case& c : {Case{1000, true}, Case{999, false}}) {
    SCOPED_TRACE(c.gold);
    // Both rounds use the same world, so the states are put back first; otherwise the second round
    // would start with the skin already bought.
    ItemState::Write("SkinPunkGirl", ItemState::kNotOwned);
    ItemState::Write("SkinHiderBase", ItemState::kInUse);
    SetGold(c.gold);
    OpenSkins();
    SkinButton("SkinPunkGirl", "ButtonBuyGold")->BuySkinHiderByGold();
    Frames(1);
    EXPECT_EQ(StoredGold(), c.bought ? 0 : c.gold);
    EXPECT_EQ(State("SkinPunkGirl"), c.bought ? ItemState::kInUse : ItemState::kNotOwned);
    // Only one skin is worn at a time: the purchase moves the base skin from in use to owned.
    EXPECT_EQ(State("SkinHiderBase"), c.bought ? ItemState::kOwned : ItemState::kInUse);
    EXPECT_EQ(Shown("/Canvas/StoreUI/Layout/TopBar/TopBarContent/NotEnoughGoldNote"), !c.bought);
    EXPECT_EQ(TextOf("/Canvas/StoreUI/Layout/TopBar/TopBarContent/Wallet/Amount"), std::to_string(StoredGold()));
    EXPECT_EQ(Shown(SkinCell("SkinHiderBase", "ButtonEquip")), c.bought) << "the old skin can be worn again";
    EXPECT_EQ(Shown(SkinCell("SkinPunkGirl", "InUse")), c.bought);
    EXPECT_EQ(TextureName(Store()->skinPreview.get()), c.bought ? "Preview SkinPunkGirl" : "Preview SkinHiderBase");
    Close();
  }
  // The next round's hider wears it.
  engine::GameObject* hider = Object("/Player/HiderModel");
  ASSERT_NE(hider, nullptr);
  // The model is off during the purchase and switched on afterwards, so it has to pick up the worn
  // skin when it is enabled.
  hider->SetActive(false);
  ItemState::Write("SkinPunkGirl", ItemState::kNotOwned);
  SetGold(1000);
  OpenSkins();
  SkinButton("SkinPunkGirl", "ButtonBuyGold")->BuySkinHiderByGold();
  Close();
  hider->SetActive(true);
  EXPECT_EQ(ShownChildren(hider), std::vector<std::string>{"SkinPunkGirl"});
}

TEST_F(StoreTest, APriceThatIsNoNumberRefusesThePurchase) {
  SetGold(5000);
  OpenSkins();
  // With 5000 in the wallet a lack of gold can't be the reason for a refusal. Each text fails on
  // its own account: a letter O, nothing at all, a minus sign, and a number too large for an int.
  for (const std::string bad : {"1O00", "", "-5", "99999999999"}) {
    SCOPED_TRACE("\"" + bad + "\"");
    // The purchase reads the price from the button's own label, so changing the label is enough to
    // spoil it.
    Component<engine::Text>(SkinCell("SkinJock", "ButtonBuyGold/Value"))->text = bad;
    engine::LogCapture log;
    SkinButton("SkinJock", "ButtonBuyGold")->BuySkinHiderByGold();
    EXPECT_TRUE(log.Contains("Error", engine::LogLevel::Error));
    EXPECT_EQ(State("SkinJock"), ItemState::kNotOwned) << "never given away";
    // The wallet is checked as well as the state, because a refused purchase must not take any
    // gold.
    EXPECT_EQ(StoredGold(), 5000);
  }
}

TEST_F(StoreTest, TwoAdvertisementsBuyASkinAndTheCountIsKept) {
  OpenSkins();
  const std::string label = SkinCell("SkinHotDog", "ButtonBuyAds/Label");
  EXPECT_EQ(TextOf(label), "Get 0/2");
  ButtonSkinStore* ads = SkinButton("SkinHotDog", "ButtonBuyAds");
  ads->BuySkinHiderByAds();
  // A request only waits in this list; nothing is counted until the test calls its grant.
  ASSERT_EQ(adRequests.size(), 1u);
  EXPECT_EQ(adRequests[0].placement, "KLV_buy_skin_hider_by_ad");
  ads->BuySkinHiderByAds();  // walked away from: never granted
  // Two advertisements were asked for but one was granted, so the label must say 1/2 and not 2/2.
  adRequests[0].grant();
  Frames(1);
  EXPECT_EQ(TextOf(label), "Get 1/2");
  EXPECT_EQ(State("SkinHotDog"), ItemState::kNotOwned);
  Close();
  OpenSkins();
  EXPECT_EQ(TextOf(label), "Get 1/2") << "the count survives closing the store";
  // The button is looked up again after the store has been reopened.
  SkinButton("SkinHotDog", "ButtonBuyAds")->BuySkinHiderByAds();
  ASSERT_EQ(adRequests.size(), 3u);
  // Index 2 is the newest request. Index 1 is the abandoned one, which stays in the list without
  // ever being granted.
  adRequests[2].grant();
  Frames(1);
  EXPECT_EQ(State("SkinHotDog"), ItemState::kInUse);
  // The stored count stays at 2 after the purchase; it is not set back to zero.
  EXPECT_EQ(StoredPrefs::Read(Keys::AdsWatchedCount("SkinHotDog")), 2);
  EXPECT_FALSE(Shown(SkinCell("SkinHotDog", "ButtonBuyAds")));
  EXPECT_TRUE(Shown(SkinCell("SkinHotDog", "InUse")));
}

TEST_F(StoreTest, AnUnownedPetOnlyShowsTheNoteAndABoughtOneFollows) {
  SetGold(5000);
  OpenPets();
  UIStore* store = Store();
  ASSERT_NE(store, nullptr);
  const std::string note = "/Canvas/StoreUI/Layout/TopBar/TopBarContent/ExclusivePetNote";
  // The preview is remembered so that selecting an unowned pet can be shown to leave it as it was.
  const std::string before = TextureName(store->petPreview.get());
  PetButton("PetWolf", "ButtonSelect")->SelectPetToPreview();
  EXPECT_TRUE(Shown(note));
  EXPECT_EQ(TextureName(store->petPreview.get()), before);
  EXPECT_EQ(store->petPreview->color.a, 0.f);
  EXPECT_TRUE(ShownChildren(store->petRenderTexture.get()).empty());

  PetButton("PetWolf", "ButtonBuyGold")->BuyPetByGold();
  Frames(1);
  // The wolf costs 1200, which leaves 3800.
  EXPECT_EQ(StoredGold(), 5000 - 1200);
  EXPECT_EQ(State("PetWolf"), ItemState::kInUse);
  // Buying the pet also clears the note that the earlier selection brought up.
  EXPECT_FALSE(Shown(note));
  // Alpha goes from 0 to 1: the preview image is hidden by its colour, not by switching its object
  // off.
  EXPECT_EQ(store->petPreview->color.a, 1.f);
  EXPECT_EQ(TextureName(store->petPreview.get()), "Preview PetWolf");
  EXPECT_EQ(ShownChildren(store->petRenderTexture.get()), std::vector<std::string>{"PetWolf"});
  EXPECT_TRUE(Shown(PetCell("PetWolf", "InUse")));
  Close();

  engine::GameObject* pet = store->petModel.get();  // switched off between rounds
  ASSERT_NE(pet, nullptr);
  // Enabling the model makes it show the pet in use and sets the flag checked below.
  pet->SetActive(true);
  EXPECT_EQ(ShownChildren(pet), std::vector<std::string>{"PetWolf"});
  EXPECT_TRUE(PetFollowPlayer::hasPlayerPurchasedPet);
}

TEST_F(StoreTest, APetsGoldButtonWorksOnlyWhileTheWalletHoldsItsPrice) {
  // One coin less than the price of 1200.
  SetGold(1199);
  OpenPets();
  auto* gold = Component<engine::Button>(PetCell("PetWolf", "ButtonBuyGold"));
  ASSERT_NE(gold, nullptr);
  EXPECT_FALSE(gold->interactable);
  engine::LogCapture log;
  // The handler is called directly, past the button that can't be pressed, so this tests the
  // handler's own check of the wallet.
  PetButton("PetWolf", "ButtonBuyGold")->BuyPetByGold();
  EXPECT_TRUE(log.Contains("Not enough gold"));
  EXPECT_EQ(State("PetWolf"), ItemState::kNotOwned);
  // 1199 + 1 = 1200 meets the price exactly. The store stays open meanwhile, so the button has to
  // follow the wallet without a new opening.
  GoldCollectedShow::AddToWallet(1);
  Frames(1);
  EXPECT_TRUE(gold->interactable);
}

TEST_F(StoreTest, TheOpeningButtonPicksTheTab) {
  OpenPets();
  EXPECT_TRUE(Shown("/Canvas/StoreUI/Layout/PetTab"));
  EXPECT_FALSE(Shown("/Canvas/StoreUI/Layout/SkinTab"));
  // The button of the open tab can't be pressed and its Off picture is hidden; the other tab has
  // it the other way round.
  EXPECT_FALSE(Store()->buttonPetTab->interactable);
  EXPECT_TRUE(Store()->buttonSkinTab->interactable);
  EXPECT_FALSE(Shown("/Canvas/StoreUI/Layout/Tabs/TabPet/Off"));
  EXPECT_TRUE(Shown("/Canvas/StoreUI/Layout/Tabs/TabSkin/Off"));
  Close();
  OpenSkins();
  EXPECT_TRUE(Shown("/Canvas/StoreUI/Layout/SkinTab"));
  EXPECT_FALSE(Shown("/Canvas/StoreUI/Layout/PetTab"));
  // Here the tab changes inside the open store, without going through the main menu.
  Component<UITabButton>("/Canvas/StoreUI/Layout/Tabs")->SwitchToPetTab();
  EXPECT_TRUE(Shown("/Canvas/StoreUI/Layout/PetTab"));
  EXPECT_FALSE(Shown("/Canvas/StoreUI/Layout/SkinTab"));
}

// The role cards show the skin bought and the level's seeker, whether or not the player's models
// were switched on since.
TEST_F(StoreTest, TheRoleCardsShowTheWornSkinAndTheLevelsSeeker) {
  SetGold(2000);
  OpenSkins();
  SkinButton("SkinTourist", "ButtonBuyGold")->BuySkinHiderByGold();
  Close();
  engine::GameObject* cards = Object("/Canvas/RoleSelectionUI");
  ASSERT_NE(cards, nullptr);
  // The cards are switched on only after the purchase, so they must show the new skin without the
  // player's model having been enabled in between.
  cards->SetActive(true);
  Frames(1);
  EXPECT_EQ(TextureName(Component<engine::RawImage>("/Canvas/RoleSelectionUI/CardHider/Preview")), "Preview SkinTourist");
  EXPECT_EQ(TextureName(Component<engine::RawImage>("/Canvas/RoleSelectionUI/CardSeeker/Preview")), "Preview SkinHeadBlue")
      << "LEVEL 1's seeker is blue";
}

// The after-shopping interstitial is owed once per enabling of the in-round advertisement
// manager: its flag says whether it was shown.
TEST_F(StoreTest, OnlyTheFirstCloseAfterEachEnablingOfTheInRoundManagerShowsAnInterstitial) {
  engine::GameObject& managerObject = world->CreateGameObject("IngameAdManager");
  IngameAdManager& manager = managerObject.AddComponent<IngameAdManager>();
  // Opens and closes the store count times and notes for each close whether it used up the
  // interstitial that was owed. That shows in the flag, which has to be false before the opening,
  // still false after it and true after the close.
  auto shownOnCloses = [&](int count) {
    std::vector<bool> shown;
    for (int i = 0; i < count; ++i) {
      const bool owed = !manager.hasPlayerOpenedStoreOnce;
      OpenSkins();
      EXPECT_EQ(manager.hasPlayerOpenedStoreOnce, !owed) << "opening changes nothing";
      Close();
      shown.push_back(owed && manager.hasPlayerOpenedStoreOnce);
    }
    return shown;
  };
  // The first close sets the flag, so the second and third find nothing owed.
  EXPECT_EQ(shownOnCloses(3), (std::vector<bool>{true, false, false}));
  // Switching the manager off and on clears its flag, which makes the next close count as a first
  // one again.
  managerObject.SetActive(false);
  managerObject.SetActive(true);
  EXPECT_EQ(shownOnCloses(2), (std::vector<bool>{true, false})) << "enabled again, one is owed again";
  TurnAdsOff();
  managerObject.SetActive(false);
  managerObject.SetActive(true);
  EXPECT_EQ(shownOnCloses(1), (std::vector<bool>{false})) << "never without advertisements";
}

}  // namespace
}  // namespace game::store_testing
