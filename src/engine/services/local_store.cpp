/*
 * Simulates an in-app purchase store driven by settings, scripts and a dialog. Initialize builds
 * the catalogue and later reports success or a scripted failure to the listener; after a success
 * it also redelivers purchases still on record. InitiatePurchase opens a purchase, which the
 * script, a dialog button or the unattended timeout in Tick settles through Answer. A bought item
 * is saved to the preferences first, delivered after a delay, and removed once the listener
 * reports it complete. Posted callbacks compare generation_ with the value they captured, so those
 * from before a Configure do nothing.
 */
#include "engine/services/local_store.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/json_text.h"
#include "engine/scene/prefabs.h"
#include "engine/services/service_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using nlohmann::json;

// Where the store keeps the purchases it delivered and nobody completed: the store's own
// memory, which outlives the game's record.
constexpr const char* kPendingKey = "LocalStore.PendingPurchases";
// Kept in the preferences so that transaction ids go on counting from one run to the next.
constexpr const char* kTransactionCounterKey = "LocalStore.TransactionCounter";

constexpr InitializationFailureReason kInitReasons[] = {
    InitializationFailureReason::PurchasingUnavailable,
    InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown};

// Compares against ToString, so a new reason has to be added both there and to kInitReasons before
// a script can name it. Other text, "ok" included, gives nullopt.
std::optional<InitializationFailureReason> InitFailureNamed(const std::string& name) {
  for (InitializationFailureReason reason : kInitReasons) {
    if (name == ToString(reason)) return reason;
  }
  return std::nullopt;
}

bool IsPurchaseAnswer(const std::string& step) {
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // space belongs to the prefix: "receipt abc" passes, a bare "receipt" doesn't.
  return step == "confirm" || step == "cancel" || step == "decline" || step.rfind("receipt ", 0) == 0;
}

// Null when either the child or its Text is missing, so a dialog prefab may leave out a label.
Text* FindText(GameObject& root, const char* path) {
  Transform* child = root.transform().Find(path);
  return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

// A stand-in signature: the store's key signs real receipts; here a digest of the purchase data
// in base64 marks which data it belongs to, nothing more.
std::string StandInSignature(const std::string& data) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : data) hash = (hash ^ c) * 1099511628211ull;
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Four rounds of 11 characters give 44 in all. Each takes 6 bits, but the last of a round is
  // shifted by 60 and has only 4 bits left, so it falls between A and P. The hash is stirred after
  // each round so that the next one differs.
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 11; ++i) text += kDigits[(hash >> (i * 6)) & 63u];
    hash = (hash ^ static_cast<uint64_t>(round)) * 1099511628211ull;
  }
  return text;
}

}  // namespace

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

// Returns the first problem found, or empty text when the settings can be used. The negated
// comparisons also turn away NaN, which a plain "< 0" would let through.
std::string StoreSettings::Validate() const {
  if (!(initSeconds >= 0.f)) return "\"initSeconds\" cannot be negative";
  if (!(answerSeconds >= 0.f)) return "\"answerSeconds\" cannot be negative";
  if (!(unattendedSeconds >= 0.f)) return "\"unattendedSeconds\" cannot be negative";
  for (const std::string& step : initScript) {
    if (step != "ok" && !InitFailureNamed(step)) {
      return "\"initScript\": \"" + step +
             "\" is neither \"ok\" nor PurchasingUnavailable, NoProductsAvailable or AppNotKnown";
    }
  }
  for (const std::string& step : purchaseScript) {
    if (!IsPurchaseAnswer(step)) {
      return "\"purchaseScript\": \"" + step +
             "\" is not \"confirm\", \"cancel\", \"decline\" or \"receipt TEXT\"";
    }
  }
  for (size_t i = 0; i < products.size(); ++i) {
    const StoreProductSettings& p = products[i];
    // Leads the message with the entry's position, counted from 0: the second product is reported
    // as "products"[1].
    const std::string at = "\"products\"[" + std::to_string(i) + "]: ";
    if (p.id.empty()) return at + "a product needs an id";
    if (!(p.price >= 0.0)) return at + "\"price\" cannot be negative";
    if (p.currency.size() != 3) return at + "\"currency\" is a three-letter code";
  }
  return {};
}

LocalStore::LocalStore(World& world) : world_(world) {
  callbackId_ = world_.AddPhaseCallback(FramePhase::Input, ServiceQueue::kOrder + 2, [this] { Tick(); });
}

LocalStore::~LocalStore() {
  ++generation_;
  world_.RemovePhaseCallback(callbackId_);
}

// Starts both scripts again from their first step, and the new generation silences answers still
// queued under the old settings. The listener and the saved pending purchases are left alone.
void LocalStore::Configure(const StoreSettings& settings) {
  CloseDialog();
  settings_ = settings;
  initialized_ = false;
  initAttempts_ = 0;
  purchases_ = 0;
  products_.clear();
  // Without this, a queued FinishInitialize could mark the store initialized with the catalogue
  // just cleared.
  ++generation_;
}

void LocalStore::Initialize(StoreListener& listener, const std::map<std::string, ProductType>& products) {
  listener_ = &listener;
  products_.clear();
  for (const auto& [id, type] : products) {
    Product product;
    product.id = id;
    product.type = type;
    // The game's list decides which products exist. One the settings don't list keeps the defaults
    // of Product, and if an id is listed twice the later entry wins.
    for (const StoreProductSettings& listed : settings_.products) {
      if (listed.id != id) continue;
      product.availableToPurchase = listed.availableToPurchase;
      product.metadata = {listed.title, listed.priceString, listed.price, listed.currency};
    }
    products_[id] = product;
  }
  // The attempt number is taken now rather than when the callback runs, so script steps follow the
  // order of the Initialize calls.
  const int attempt = initAttempts_++;
  const int generation = generation_;
  ServiceQueue::Of(world_).Post(settings_.initSeconds, [this, attempt, generation] {
    if (generation == generation_) FinishInitialize(attempt);
  });
}

void LocalStore::RemoveListener(const StoreListener& listener) {
  if (listener_ == &listener) listener_ = nullptr;
}

void LocalStore::FinishInitialize(int attempt) {
  // Also covers two Initialize calls in a row: once the first has succeeded, the second callback
  // does nothing.
  if (initialized_ || !listener_) return;
  const std::vector<std::string>& script = settings_.initScript;
  // Attempts past the end of the script succeed. With the script ["NoProductsAvailable"], attempt
  // 0 fails and attempt 1 gets "ok"; nothing here retries, so the game has to call Initialize
  // again.
  const std::string outcome = attempt < static_cast<int>(script.size()) ? script[static_cast<size_t>(attempt)] : "ok";
  if (std::optional<InitializationFailureReason> failure = InitFailureNamed(outcome)) {
    listener_->OnInitializeFailed(*failure);
    return;
  }
  // Set before the listener is told, so that it can already use WithID and InitiatePurchase inside
  // OnInitialized.
  initialized_ = true;
  listener_->OnInitialized(*this, extensions_);
  // What an earlier run left pending comes again, each until it is completed.
  for (const Delivery& delivery : LoadPending()) {
    // The listener may remove itself during any of these callbacks. The loop runs over its own
    // copy of the list, so Deliver can rewrite the stored one meanwhile.
    if (!listener_) break;
    Deliver(delivery);
  }
}

// Null until initialization has succeeded. The pointer leads into products_, so it lasts only
// until the next Configure or Initialize clears the map.
const Product* LocalStore::WithID(const std::string& id) const {
  if (!initialized_) return nullptr;
  auto it = products_.find(id);
  return it == products_.end() ? nullptr : &it->second;
}

// The order of the checks decides which reason is reported: an unavailable product is called that
// even while another purchase is open. These refusals reach the listener at once, before this
// method returns.
void LocalStore::InitiatePurchase(const std::string& id) {
  if (!initialized_) {
    Fail(id, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  const Product* product = WithID(id);
  if (!product || !product->availableToPurchase) {
    Fail(id, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  // Answer clears purchase_ before its delayed result arrives, so a new purchase may start while
  // an earlier one is still to be delivered.
  if (purchase_) {
    Fail(id, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  purchase_ = Purchase{id, world_.time().unscaledTime, {}};
  // Counted only after the checks above, so a refused purchase doesn't use up a script step.
  const int index = purchases_++;
  BuildDialog(*purchase_);
  // A scripted purchase still builds its dialog, then closes it straight away. Past the end of the
  // script the purchase waits for a button or for Tick.
  if (index < static_cast<int>(settings_.purchaseScript.size())) {
    Answer(settings_.purchaseScript[static_cast<size_t>(index)]);
  }
}

GameObject* LocalStore::dialog() const { return purchase_ ? purchase_->dialog.get() : nullptr; }

void LocalStore::Confirm() { Answer("confirm"); }
void LocalStore::Cancel() { Answer("cancel"); }

void LocalStore::Answer(const std::string& answer) {
  if (!purchase_) return;
  // Copied first because CloseDialog resets purchase_.
  const std::string productId = purchase_->productId;
  CloseDialog();
  const int generation = generation_;
  if (answer == "cancel" || answer == "decline") {
    const PurchaseFailureReason reason =
        answer == "cancel" ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined;
    ServiceQueue::Of(world_).Post(settings_.answerSeconds, [this, generation, productId, reason] {
      if (generation == generation_) Fail(productId, reason);
    });
    return;
  }
  // Whatever isn't "cancel" or "decline" counts as bought.
  Delivery delivery{productId, NewTransactionId(), {}};
  // "receipt " is 8 characters long, so "receipt abc" hands over "abc" as the receipt.
  delivery.receipt = answer.rfind("receipt ", 0) == 0 ? answer.substr(8)
                                                      : ReceiptFor(productId, delivery.transactionID);
  // Kept before it is delivered: a game that stops before completing it gets it again.
  std::vector<Delivery> pending = LoadPending();
  pending.push_back(delivery);
  SavePending(pending);
  ServiceQueue::Of(world_).Post(settings_.answerSeconds, [this, generation, delivery] {
    // If Configure comes in between, this delivery is skipped, but the saved record brings it back
    // after the next successful initialization.
    if (generation == generation_) Deliver(delivery);
  });
}

void LocalStore::Deliver(const Delivery& delivery) {
  if (!listener_) return;
  Product product;
  // A purchase from an earlier run may name a product that is no longer in the catalogue; it is
  // delivered all the same, with its id and receipt.
  if (auto it = products_.find(delivery.productId); it != products_.end()) product = it->second;
  product.id = delivery.productId;
  product.hasReceipt = true;
  product.receipt = delivery.receipt;
  product.transactionID = delivery.transactionID;
  // Any other result leaves the purchase on record, to be delivered again after a later
  // initialization.
  if (listener_->ProcessPurchase(product) != PurchaseProcessingResult::Complete) return;
  // Loaded only after the listener returns, since its handler may have changed the record. Entries
  // are matched by transaction because one product can be pending more than once.
  std::vector<Delivery> pending = LoadPending();
  std::erase_if(pending, [&](const Delivery& d) { return d.transactionID == delivery.transactionID; });
  SavePending(pending);
}

void LocalStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
  if (!listener_) return;
  Product product;
  if (auto it = products_.find(productId); it != products_.end()) product = it->second;
  // Set even when the product isn't in the catalogue, so the listener can tell which id failed.
  product.id = productId;
  listener_->OnPurchaseFailed(product, reason);
}

std::string LocalStore::NewTransactionId() {
  const int counter = PlayerPrefs::GetInt(kTransactionCounterKey, 0) + 1;
  PlayerPrefs::SetInt(kTransactionCounterKey, counter);
  char text[40];
  // The groups take overlapping digits of the counter: 123456789 gives 0001, 2345 and 56789, and
  // 12345 gives 0000, 0001 and 12345.
  std::snprintf(text, sizeof text, "GPA.3300-%04d-%04d-%05d", counter / 100000000 % 10000,
                counter / 10000 % 10000, counter % 100000);
  return text;
}

// The Google Play receipt: the store's envelope around the purchase data and its signature.
std::string LocalStore::ReceiptFor(const std::string& productId, const std::string& transactionID) const {
  const json purchaseData = {{"orderId", transactionID},
                             {"packageName", settings_.packageName},
                             {"productId", productId},
                             {"purchaseTime", static_cast<int64_t>(world_.time().unscaledTime * 1000.0)},
                             {"purchaseState", 0},
                             {"purchaseToken", StandInSignature(transactionID + productId)},
                             {"acknowledged", false}};
  // The signature is computed over exactly this text, so the payload must carry the same string
  // and not a second dump of changed data.
  const std::string data = purchaseData.dump();
  const json payload = {{"json", data}, {"signature", StandInSignature(data)}};
  // The payload is JSON held as a string, and its "json" member is again a string of JSON, so a
  // reader has to parse three times to reach the order id.
  return json{{"Store", "GooglePlay"}, {"TransactionID", transactionID}, {"Payload", payload.dump()}}.dump();
}

// Text that can't be read gives an empty list, and a damaged entry is skipped without losing the
// others. Whatever is skipped here is gone from the record after the next SavePending.
std::vector<LocalStore::Delivery> LocalStore::LoadPending() const {
  std::vector<Delivery> pending;
  json stored;
  const std::string text = PlayerPrefs::GetString(kPendingKey, "");
  if (text.empty() || !ParseJsonText(text, stored, nullptr) || !stored.is_array()) return pending;
  for (const json& entry : stored) {
    if (!entry.is_object()) continue;
    const auto product = entry.find("productId");
    const auto transaction = entry.find("transactionID");
    const auto receipt = entry.find("receipt");
    if (product == entry.end() || transaction == entry.end() || receipt == entry.end() ||
        !product->is_string() || !transaction->is_string() || !receipt->is_string()) {
      continue;
    }
    pending.push_back({product->get<std::string>(), transaction->get<std::string>(), receipt->get<std::string>()});
  }
  return pending;
}

void LocalStore::SavePending(const std::vector<Delivery>& pending) const {
  json stored = json::array();
  for (const Delivery& d : pending) {
    stored.push_back({{"productId", d.productId}, {"transactionID", d.transactionID}, {"receipt", d.receipt}});
  }
  PlayerPrefs::SetString(kPendingKey, stored.dump());
  PlayerPrefs::Save();
}

// Counts the stored record, so purchases from earlier runs are included even before
// initialization.
int LocalStore::pendingCount() const { return static_cast<int>(LoadPending().size()); }

void LocalStore::Tick() {
  if (!purchase_ || !settings_.unattended) return;
  // The small allowance keeps rounding in the subtraction from delaying the cancel by a frame.
  // With unattendedSeconds at 0 the first Tick cancels.
  if (world_.time().unscaledTime - purchase_->openedAt + 1e-9 >= settings_.unattendedSeconds) Cancel();
}

void LocalStore::BuildDialog(Purchase& purchase) {
  std::string problem;
  GameObject* prefab = Prefabs::Load(settings_.dialogPrefab, &problem);
  if (!prefab) {
    // The purchase stays open, so Confirm, Cancel, the script or the unattended timeout can still
    // settle it.
    log::Error("Store: " + settings_.dialogPrefab + ": " + problem + "; the purchase waits without a dialog");
    return;
  }
  GameObject& dialog = world_.Instantiate(*prefab);
  world_.DontDestroyOnLoad(dialog);
  purchase.dialog = &dialog;
  const Product* product = WithID(purchase.productId);
  if (Text* title = FindText(dialog, "Card/Title")) {
    // Falls back to the product id when the settings gave no title.
    title->text = product && !product->metadata.localizedTitle.empty() ? product->metadata.localizedTitle : purchase.productId;
  }
  if (Text* price = FindText(dialog, "Card/Price")) price->text = product ? product->metadata.localizedPriceString : "";
  for (const auto& [path, confirm] : {std::pair{"Card/Confirm", true}, std::pair{"Card/Cancel", false}}) {
    Transform* child = dialog.transform().Find(path);
    Button* button = child ? child->gameObject().GetComponent<Button>() : nullptr;
    // The flag is copied into each handler, because the loop variables are gone by the time a
    // button is clicked.
    if (button) button->onClick.AddListener([this, confirm = confirm] { confirm ? Confirm() : Cancel(); });
  }
}

void LocalStore::CloseDialog() {
  if (!purchase_) return;
  // A dialog button's own handler may be running: the destroy waits for the frame's end.
  if (GameObject* dialog = purchase_->dialog.get()) world_.Destroy(*dialog);
  // Cleared at once although the dialog lives on until the frame ends, so a second click in that
  // frame finds no purchase and Answer returns.
  purchase_.reset();
}

}  // namespace engine
