// The no-ads purchase from the store's answer to the saved record and the attribution report,
// and the offers that vanish once advertisements are off.
#include "game/services/iap_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/local_store.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_data.h"
#include "game/ui/no_ads_visibility.h"
#include "services_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kNoAds = "org.hideaway.game.noads";

// Runs the purchase manager against a simulated store whose products, answers and delays are set
// in the store member. Tests that need special answers fill in its scripts before StartPurchasing.
class IAPManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The product id in kNoAds begins with this package name, so the two have to be changed
    // together.
    gameManager->GameSetting.PackageName = "org.hideaway.game";
    store.initSeconds = 0.2f;
    store.answerSeconds = 0.1f;
    store.products = {{kNoAds, "No more ads", 2.99, "$2.99", "USD", true}};
    StartServices();
    world().CreateGameObject("EventGlobalManager").AddComponent<EventGlobalManager>();
  }

  // The store is configured before the manager exists, so the manager's first request already
  // meets the scripted answers. The 0.3 seconds cover the store's 0.2 second start.
  IAPManager& StartPurchasing() {
    engine::LocalStore::Of(world()).Configure(store);
    IAPManager& iap = world().CreateGameObject("IAPManager").AddComponent<IAPManager>();
    Seconds(0.3f);
    return iap;
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame; a plain cast
  // could lose one when the product falls just below a whole number.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

  // Counts the purchase events whose parameters match exactly, in number, order and text. The
  // default price is 70 percent of 2.99, which is 2.093.
  int Reports(const std::string& price = "2.093") {
    int n = 0;
    for (const engine::LoggedEvent& e : engine::EventLog::Read()) {
      n += e.name == "in_app_purchase" &&
           e.parameters == std::vector<engine::EventParameter>{{"price", price}, {"currency", "USD"}};
    }
    return n;
  }
  // Reads the saved record and not the data in memory, so it is true only if the purchase was
  // really written. An unreadable record counts as not saved.
  bool SavedNoAds() const {
    const std::optional<GameData> saved = GameData::FromJson(engine::PlayerPrefs::GetString("GameData"));
    return saved && saved->User.PurchasedNoAds;
  }
  // Answers the store's dialog with yes and waits 0.2 seconds, longer than the store's 0.1 second
  // answer.
  void BuyAndConfirm(IAPManager& iap) {
    iap.BuyProduct(kNoAds);
    engine::LocalStore::Of(world()).Confirm();
    Seconds(0.2f);
  }

  engine::StoreSettings store;
};

TEST_F(IAPManagerTest, AConfirmedPurchaseTurnsAdsOffSavesItAndReportsThePriceLessTheStoresShare) {
  IAPManager& iap = StartPurchasing();
  ASSERT_TRUE(IAPManager::IsInitialized());
  EXPECT_EQ(iap.GetLocalizedPrice(kNoAds), std::optional<std::string>("$2.99"));
  int dispatched = 0;
  // A small component that counts the dispatches, since the event takes a member function of a
  // component as its listener.
  struct Counter : engine::Component {
    int* count = nullptr;
    void Count() { ++*count; }
  };
  Counter& counter = world().CreateGameObject("Counter").AddComponent<Counter>();
  counter.count = &dispatched;
  EventGlobalManager::Instance()->OnPurchaseNoAds.AddListener<&Counter::Count>(counter);

  EXPECT_TRUE(GameManager::EnableAds());
  BuyAndConfirm(iap);
  EXPECT_FALSE(GameManager::EnableAds());
  EXPECT_TRUE(SavedNoAds());
  EXPECT_EQ(dispatched, 1);
  EXPECT_EQ(Reports(), 1);

  BuyAndConfirm(iap);  // bought again: granted and reported again
  EXPECT_EQ(dispatched, 2);
  EXPECT_EQ(Reports(), 2);
  // A purchase leaves the pending list once it has been handled in full; one left there would be
  // delivered again at the next start.
  EXPECT_EQ(engine::LocalStore::Of(world()).pendingCount(), 0);
}

TEST_F(IAPManagerTest, AnUnreadableReceiptKeepsTheGrantAndLeavesThePurchasePending) {
  // The first receipt is not JSON. The second has a proper envelope, but the json field in its
  // payload is a number where text is needed.
  store.purchaseScript = {"receipt not a receipt", R"(receipt {"Store":"GooglePlay","Payload":"{\"json\":3}"})"};
  IAPManager& iap = StartPurchasing();
  iap.BuyProduct(kNoAds);
  Seconds(0.2f);
  // The grant does not wait for the receipt: the player has no ads from here on, while the report
  // is left out and the purchase stays pending.
  EXPECT_TRUE(SavedNoAds());
  EXPECT_EQ(Reports(), 0);
  EXPECT_EQ(engine::LocalStore::Of(world()).pendingCount(), 1);
  iap.BuyProduct(kNoAds);
  Seconds(0.2f);
  EXPECT_EQ(engine::LocalStore::Of(world()).pendingCount(), 2);
}

TEST_F(IAPManagerTest, APendingPurchaseIsGrantedAtTheNextStart) {
  store.purchaseScript = {"confirm"};
  {
    IAPManager& iap = StartPurchasing();
    iap.BuyProduct(kNoAds);  // the game stops before the store's answer arrives
  }
  // The grant is wiped from memory and from the saved record, so finding it again after the
  // restart proves that the pending purchase brought it back.
  gameManager->Data->User.PurchasedNoAds = false;
  engine::PlayerPrefs::DeleteKey("GameData");
  Restart();
  MakeGameManager().GameSetting.PackageName = "org.hideaway.game";
  StartServices();
  // Nothing is bought in this run; starting the store is enough to deliver the pending purchase.
  StartPurchasing();
  EXPECT_TRUE(SavedNoAds());
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(engine::LocalStore::Of(world()).pendingCount(), 0);
}

TEST_F(IAPManagerTest, InitialisationIsAskedAgainEveryTenSecondsUntilTheStoreAnswers) {
  // Two failures and then, with the script used up, a normal start. The checks fall at 0.3, 10.3
  // and 20.3 seconds, so the third request is the one that succeeds.
  store.initScript = {"PurchasingUnavailable", "AppNotKnown"};
  IAPManager& iap = StartPurchasing();
  EXPECT_FALSE(IAPManager::IsInitialized());
  iap.BuyProduct(kNoAds);
  EXPECT_FALSE(engine::LocalStore::Of(world()).dialogOpen()) << "nothing starts before the store is up";
  Seconds(10.f);
  EXPECT_FALSE(IAPManager::IsInitialized());
  Seconds(10.f);
  EXPECT_TRUE(IAPManager::IsInitialized());
  iap.RestorePurchases();  // not an Apple store: nothing happens
  EXPECT_FALSE(engine::LocalStore::Of(world()).dialogOpen());
}

TEST_F(IAPManagerTest, OfflineOrForAnotherProductNothingIsBought) {
  IAPManager& iap = StartPurchasing();
  engine::Network::SetForcedOffline(true);
  iap.BuyProduct(kNoAds);
  EXPECT_FALSE(engine::LocalStore::Of(world()).dialogOpen());
  engine::Network::SetForcedOffline(false);
  iap.BuyProduct("org.hideaway.game.NOADS");  // ids compare exactly
  EXPECT_FALSE(engine::LocalStore::Of(world()).dialogOpen());
  // The same call as the first one, now online: the dialog opens, so the refusals above came from
  // the connection and the id.
  iap.BuyProduct(kNoAds);
  EXPECT_TRUE(engine::LocalStore::Of(world()).dialogOpen());
}

TEST(GooglePlayReceipt, OnlyTheStoresEnvelopeGivesItsParts) {
  // The envelope's payload is JSON stored as text, and its json field is again JSON stored as
  // text, hence the three levels of escaping. Reading takes off two of them and leaves the
  // purchase data as plain JSON.
  const auto good = IAPManager::ReadGooglePlayReceipt(
      R"({"Store":"GooglePlay","TransactionID":"T","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"T\\\"}\",\"signature\":\"c2ln\"}"})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->purchaseData, R"({"orderId":"T"})");
  EXPECT_EQ(good->signature, "c2ln");
  // Nests 200000 brackets to make sure that such input is refused without exhausting the stack. It
  // is tried both as the whole receipt and as the payload.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  for (const std::string& bad :
       {std::string(""), std::string("garbage"), std::string("[]"), std::string(R"({"Payload":7})"),
        std::string(R"({"Payload":"not json"})"), std::string(R"({"Payload":"{\"signature\":\"s\"}"})"),
        std::string(R"({"Payload":"{\"json\":\"d\",\"signature\":1}"})"),
        std::string(R"({"Payload":"{\"json\":\"d\",\"signature\":\"s\"")"), deep,
        R"({"Payload":")" + deep + R"("})"}) {
    // Cut to 60 characters because the nested inputs would fill the log.
    SCOPED_TRACE(bad.substr(0, 60));
    EXPECT_FALSE(IAPManager::ReadGooglePlayReceipt(bad));
  }
}

TEST(ReportedPrice, IsSeventyPercentAsAFloatsShortestText) {
  // The text has as few digits as identify the float, without trailing zeros: 10.0 gives 7 and not
  // 7.0.
  EXPECT_EQ(IAPManager::ReportedPrice(2.99), "2.093");
  EXPECT_EQ(IAPManager::ReportedPrice(1.0), "0.7");
  EXPECT_EQ(IAPManager::ReportedPrice(0.0), "0");
  EXPECT_EQ(IAPManager::ReportedPrice(10.0), "7");
}

TEST_F(IAPManagerTest, NoAdsOffersHideWithinAFrameOnceAdsAreOff) {
  engine::GameObject& offer = world().CreateGameObject("NoAdsButton");
  offer.AddComponent<UINoAds>();
  Step();
  EXPECT_TRUE(offer.activeSelf());
  // Only the flag changes and no event is sent, so the offer has to notice it by itself during the
  // next frame.
  gameManager->Data->User.PurchasedNoAds = true;
  Step();
  EXPECT_FALSE(offer.activeSelf());
  // No step follows, so the hiding must happen within the activation itself and the offer does not
  // appear even for one frame.
  offer.SetActive(true);  // shown again, it hides itself at once
  EXPECT_FALSE(offer.activeSelf());
}

}  // namespace
}  // namespace game::testing
