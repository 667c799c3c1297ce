/*
 * Plays a game's purchases against the local store, with a listener that writes down what it is
 * told. A run configures the store, initialises it with the wanted products and steps its world,
 * since the store's delayed answers arrive as frames pass. Purchases are confirmed in a dialog,
 * answered by a script, or left to time out. Unfinished ones are kept in the preference store,
 * which outlives a run, so a second run in the same test stands for restarting the game.
 */
#include "engine/services/local_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kNoAds = "org.hideaway.game.noads";

// Records what the store tells it; completes purchases unless told to leave them pending.
class RecordingListener : public StoreListener {
 public:
  void OnInitialized(LocalStore&, const StoreExtensions& extensions) override {
    // The suffix makes an unexpected Apple extension show up as a different event text.
    events.push_back(std::string("initialized") + (extensions.appleExtensions ? " apple" : ""));
  }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    events.push_back(std::string("init failed ") + ToString(reason));
  }
  // The returned value decides what the store does next: Complete lets it forget the purchase,
  // while Pending makes it keep the purchase and deliver it again in a later run.
  PurchaseProcessingResult ProcessPurchase(const Product& purchased) override {
    events.push_back("purchased " + purchased.id + " " + purchased.transactionID);
    receipts.push_back(purchased.receipt);
    return leavePending ? PurchaseProcessingResult::Pending : PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    events.push_back("failed " + product.id + " " + ToString(reason));
  }

  std::vector<std::string> events;
  std::vector<std::string> receipts;
  bool leavePending = false;
};

class LocalStoreTest : public ::testing::Test {
 protected:
  // The answer times are short so that tests need few frames. The second product is listed with
  // its last field false, which makes buying it fail as unavailable.
  LocalStoreTest() {
    Statics::ResetAll();
    PlayerPrefs::OpenInMemory();
    settings.initSeconds = 0.2f;
    settings.answerSeconds = 0.1f;
    settings.products = {{kNoAds, "No more ads", 2.99, "$2.99", "USD", true},
                         {"org.hideaway.game.retired", "Retired", 1.0, "$1.00", "USD", false}};
  }

  // A run of the game: its own world and store, sharing the preference store with other runs.
  struct Run {
    World world;
    RecordingListener listener;
    LocalStore& store() { return LocalStore::Of(world); }
    void Seconds(float seconds) {
      // Adding a half rounds to the nearest whole frame, so a quotient just under 18 is not cut to
      // 17. At 60 frames a second, 0.3 seconds is 18 steps and 0.2 is 12.
      for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
    }
  };

  std::unique_ptr<Run> StartRun() {
    // Held by pointer so that the listener keeps its address when the run is returned; the store
    // goes on calling it afterwards.
    auto run = std::make_unique<Run>();
    run->store().Configure(settings);
    // The last product is asked for but missing from the settings, which gives tests a product the
    // store does not know.
    run->store().Initialize(run->listener, {{kNoAds, ProductType::NonConsumable},
                                            {"org.hideaway.game.retired", ProductType::NonConsumable},
                                            {"org.hideaway.game.unlisted", ProductType::Consumable}});
    // Longer than the 0.2 seconds of initialisation, so the outcome is in the listener's events
    // when the run is returned.
    run->Seconds(0.3f);
    return run;
  }

  StoreSettings settings;
};

TEST_F(LocalStoreTest, InitialisationFollowsItsScriptAndListsProductsWithTheirPrices) {
  // One entry is used for each call to Initialize, so the first attempt fails and the second
  // succeeds.
  settings.initScript = {"PurchasingUnavailable", "ok"};
  auto run = StartRun();
  EXPECT_EQ(run->listener.events, std::vector<std::string>{"init failed PurchasingUnavailable"});
  EXPECT_FALSE(run->store().initialized());
  EXPECT_EQ(run->store().WithID(kNoAds), nullptr) << "nothing is listed before the store is up";

  run->store().Initialize(run->listener, {{kNoAds, ProductType::NonConsumable}});
  run->Seconds(0.3f);
  EXPECT_EQ(run->listener.events.back(), "initialized") << "no Apple extension on this store";
  const Product* product = run->store().WithID(kNoAds);
  ASSERT_NE(product, nullptr);
  EXPECT_TRUE(product->availableToPurchase);
  EXPECT_EQ(product->metadata.localizedPriceString, "$2.99");
  EXPECT_DOUBLE_EQ(product->metadata.localizedPrice, 2.99);
  EXPECT_EQ(product->metadata.isoCurrencyCode, "USD");
  EXPECT_EQ(run->store().WithID("org.hideaway.game.other"), nullptr) << "a product not asked for";
}

TEST_F(LocalStoreTest, AConfirmedPurchaseArrivesWithAGooglePlayReceipt) {
  auto run = StartRun();
  run->store().InitiatePurchase(kNoAds);
  ASSERT_TRUE(run->store().dialogOpen());
  run->store().Confirm();
  EXPECT_FALSE(run->store().dialogOpen());
  // The answer takes 0.1 seconds after Confirm, so nothing would have reached the listener without
  // these steps.
  run->Seconds(0.2f);
  ASSERT_EQ(run->listener.receipts.size(), 1u);
  const nlohmann::json receipt = nlohmann::json::parse(run->listener.receipts[0]);
  EXPECT_EQ(receipt["Store"], "GooglePlay");
  // The receipt is JSON packed in strings: Payload is text that has to be parsed again, and its
  // "json" member is text once more. The order details are found only at the third level.
  const nlohmann::json payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
  EXPECT_FALSE(payload["signature"].get<std::string>().empty());
  const nlohmann::json data = nlohmann::json::parse(payload["json"].get<std::string>());
  EXPECT_EQ(data["productId"], kNoAds);
  EXPECT_EQ(data["packageName"], "org.hideaway.game");
  EXPECT_EQ(data["orderId"], receipt["TransactionID"]);
  EXPECT_EQ(run->store().pendingCount(), 0) << "completed purchases are not kept";
}

TEST_F(LocalStoreTest, APurchaseLeftPendingComesBackInTheNextRunUntilCompleted) {
  {
    auto first = StartRun();
    first->listener.leavePending = true;
    first->store().InitiatePurchase(kNoAds);
    first->store().Confirm();
    first->Seconds(0.2f);
    EXPECT_EQ(first->store().pendingCount(), 1);
  }
  // The 0.3 seconds inside StartRun cover both the initialisation and the second delivery of the
  // kept purchase.
  auto second = StartRun();
  ASSERT_EQ(second->listener.events.size(), 2u);
  EXPECT_EQ(second->listener.events[0], "initialized");
  // Compares just the beginning, because the transaction identifier at the end of the event is not
  // known here.
  EXPECT_EQ(second->listener.events[1].rfind(std::string("purchased ") + kNoAds, 0), 0u);
  EXPECT_EQ(second->store().pendingCount(), 0) << "delivered again and completed this time";
  // Completing the purchase in the second run removed it from the preference store, so a third run
  // hears of nothing but its initialisation.
  auto third = StartRun();
  EXPECT_EQ(third->listener.events, std::vector<std::string>{"initialized"});
}

TEST_F(LocalStoreTest, AConfirmationKeptBeforeTheGameHearsOfItSurvivesTheRunEnding) {
  {
    auto first = StartRun();
    first->store().InitiatePurchase(kNoAds);
    // The purchase must therefore be stored during Confirm itself. If it were stored when the
    // listener is called, it would be lost here.
    first->store().Confirm();  // the run ends before the answer arrives
  }
  auto second = StartRun();
  ASSERT_EQ(second->listener.receipts.size(), 1u);
  EXPECT_EQ(second->store().pendingCount(), 0);
}

TEST_F(LocalStoreTest, RefusedPurchasesFailWithTheirReasons) {
  // Two answers for three purchases of the same product: once the script is used up, the next
  // purchase opens the dialog.
  settings.purchaseScript = {"cancel", "decline"};
  auto run = StartRun();
  run->store().InitiatePurchase(kNoAds);  // scripted: cancelled
  run->Seconds(0.2f);
  run->store().InitiatePurchase(kNoAds);  // scripted: declined
  run->Seconds(0.2f);
  run->store().InitiatePurchase(kNoAds);  // the viewer's dialog stays open
  // No frame passes from here to the comparison, so these three refusals must reach the listener
  // during the calls themselves. The unavailable products are refused for that reason even though
  // a dialog is open, so availability takes precedence over the purchase already under way.
  run->store().InitiatePurchase(kNoAds);
  run->store().InitiatePurchase("org.hideaway.game.retired");
  run->store().InitiatePurchase("org.hideaway.game.unlisted");
  EXPECT_TRUE(run->store().dialogOpen());
  const std::vector<std::string> expected = {
      "initialized",
      std::string("failed ") + kNoAds + " UserCancelled",
      std::string("failed ") + kNoAds + " PaymentDeclined",
      std::string("failed ") + kNoAds + " ExistingPurchasePending",
      "failed org.hideaway.game.retired ProductUnavailable",
      "failed org.hideaway.game.unlisted ProductUnavailable"};
  EXPECT_EQ(run->listener.events, expected);
  EXPECT_EQ(run->store().pendingCount(), 0);
}

TEST_F(LocalStoreTest, BeforeInitialisationAndUnattendedDialogsFail) {
  World world;
  RecordingListener listener;
  settings.unattended = true;
  settings.unattendedSeconds = 0.5f;
  LocalStore& store = LocalStore::Of(world);
  store.Configure(settings);
  store.Initialize(listener, {{kNoAds, ProductType::NonConsumable}});
  // No frame has passed since Initialize, so the store is not up yet and refuses at once.
  store.InitiatePurchase(kNoAds);
  // 18 frames are 0.3 seconds, enough for the 0.2 of initialisation.
  for (int i = 0; i < 18; ++i) world.Step(kFrame);
  store.InitiatePurchase(kNoAds);
  // 60 frames are one second: the dialog gives up after 0.5, and the answer may take another 0.1.
  // An unattended dialog counts as cancelled by the user.
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  const std::vector<std::string> expected = {std::string("failed ") + kNoAds + " PurchasingUnavailable",
                                             "initialized",
                                             std::string("failed ") + kNoAds + " UserCancelled"};
  EXPECT_EQ(listener.events, expected);
}

TEST_F(LocalStoreTest, TheDialogShowsTheProductAndItsButtonsAnswer) {
  auto run = StartRun();
  run->store().InitiatePurchase(kNoAds);
  // One frame is run before the dialog object is looked up.
  run->Seconds(kFrame);
  GameObject* dialog = run->store().dialog();
  ASSERT_NE(dialog, nullptr) << "the dialog prefab is on screen";
  EXPECT_EQ(dialog->transform().Find("Card/Title")->gameObject().GetComponent<Text>()->text, "No more ads");
  EXPECT_EQ(dialog->transform().Find("Card/Price")->gameObject().GetComponent<Text>()->text, "$2.99");
  // Invoking the button takes the place of calling Confirm, so this also checks that the prefab's
  // button is connected to the store.
  dialog->transform().Find("Card/Confirm")->gameObject().GetComponent<Button>()->onClick.Invoke();
  run->Seconds(0.2f);
  EXPECT_EQ(run->listener.receipts.size(), 1u);
}

TEST(StoreSettingsCheck, NamesWhatIsWrong) {
  const struct {
    // These lambdas capture nothing, which is what lets them convert to plain function pointers.
    void (*change)(StoreSettings&);
    const char* problem;
  } cases[] = {
      {[](StoreSettings& s) { s.initSeconds = -1.f; }, "\"initSeconds\" cannot be negative"},
      {[](StoreSettings& s) { s.initScript = {"ok", "later"}; }, "\"initScript\": \"later\""},
      {[](StoreSettings& s) { s.purchaseScript = {"buy"}; }, "\"purchaseScript\": \"buy\""},
      {[](StoreSettings& s) { s.products = {{"", "", 1.0, "$1", "USD", true}}; }, "a product needs an id"},
      {[](StoreSettings& s) { s.products = {{"x", "", -1.0, "$1", "USD", true}}; }, "\"price\" cannot be negative"},
      {[](StoreSettings& s) { s.products = {{"x", "", 1.0, "$1", "DOLLAR", true}}; }, "three-letter"},
  };
  for (const auto& c : cases) {
    // Starts from the defaults each time, so the problem reported can come only from the one
    // change made by this case.
    StoreSettings settings;
    c.change(settings);
    const std::string problem = settings.Validate();
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  // The defaults must pass, or the cases above could be reporting a problem that was there before
  // their change.
  EXPECT_EQ(StoreSettings().Validate(), "");
}

}  // namespace
}  // namespace engine
