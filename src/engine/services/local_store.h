#pragma once
// The in-app purchasing service's local stand-in. It keeps the service's contract: it
// initialises asynchronously and can fail with a reason; it lists the products asked for with a
// localized price; a purchase opens the store's dialog (confirm or cancel) and a confirmed one
// arrives at the listener's ProcessPurchase with a receipt in the Google Play form; a purchase
// the listener leaves pending is delivered again at the next initialisation, in a later run too.
//
// Outcomes come from the settings alone: an initialisation script (the first attempts' outcomes,
// in order; afterwards they succeed) and a purchase script (the first purchases' answers, in
// order; afterwards the viewer's, through the dialog). Unattended (headless) a dialog nobody
// answers is cancelled after `unattendedSeconds`.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

class GameObject;

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedPriceString;  // "$2.99"
  double localizedPrice = 0.0;       // 2.99
  std::string isoCurrencyCode;       // "USD"
};

struct Product {
  std::string id;
  ProductType type = ProductType::NonConsumable;
  bool availableToPurchase = false;
  ProductMetadata metadata;
  // Set on the product handed to ProcessPurchase.
  bool hasReceipt = false;
  std::string receipt;
  std::string transactionID;
};

// A product the store lists, with its price.
struct StoreProductSettings {
  std::string id;
  std::string title;
  double price = 0.0;
  std::string priceString;
  std::string currency = "USD";
  bool availableToPurchase = true;
};

struct StoreSettings {
  float initSeconds = 0.5f;
  // The first initialisations' outcomes in order: "ok", or a failure reason's name
  // ("PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown").
  std::vector<std::string> initScript;
  float answerSeconds = 0.3f;  // from the dialog's answer to the listener's call
  // The first purchases' answers in order: "confirm", "cancel", "decline" (payment declined), or
  // "receipt TEXT" (confirmed, with TEXT delivered as the receipt instead of a well-formed one).
  std::vector<std::string> purchaseScript;
  bool unattended = false;  // no viewer: an unanswered dialog is cancelled
  float unattendedSeconds = 1.f;
  std::string dialogPrefab = "prefabs/services/purchase_dialog.json";
  std::string packageName = "org.hideaway.game";  // written into the receipts
  std::vector<StoreProductSettings> products;

  // An error text naming the problem, or empty.
  std::string Validate() const;
};

// What a platform's store offers beyond the common calls. The desktop store has no Apple
// extension, so it has nothing to restore transactions with.
struct StoreExtensions {
  bool appleExtensions = false;
};

class LocalStore;

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(LocalStore& controller, const StoreExtensions& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class LocalStore : public Service {
 public:
  static LocalStore& Of(World& world) { return world.service<LocalStore>(); }
  explicit LocalStore(World& world);
  ~LocalStore() override;

  void Configure(const StoreSettings& settings);
  const StoreSettings& settings() const { return settings_; }

  // Asks to initialise with these products; the listener hears the outcome after initSeconds.
  // Asking again while an attempt runs starts another (the newest listener answers).
  void Initialize(StoreListener& listener, const std::map<std::string, ProductType>& products);
  // A listener going away is forgotten; nothing more is delivered to it.
  void RemoveListener(const StoreListener& listener);
  bool initialized() const { return initialized_; }

  // The listed product of this id, or none (not asked for, or not sold by the store).
  const Product* WithID(const std::string& id) const;
  // Opens the dialog for the product; a purchase already under way fails the new one as
  // ExistingPurchasePending, an unknown product as ProductUnavailable.
  void InitiatePurchase(const std::string& id);

  // The dialog's buttons.
  bool dialogOpen() const { return purchase_.has_value(); }
  GameObject* dialog() const;
  void Confirm();
  void Cancel();

  // Purchases delivered and not yet completed by the listener (kept in the preference store).
  int pendingCount() const;

 private:
  struct Purchase {
    std::string productId;
    double openedAt = 0.0;  // unscaled seconds
    Ref<GameObject> dialog;
  };
  struct Delivery {
    std::string productId;
    std::string transactionID;
    std::string receipt;
  };

  void Tick();
  void FinishInitialize(int attempt);
  void Answer(const std::string& answer);
  void Deliver(const Delivery& delivery);
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  std::string NewTransactionId();
  std::string ReceiptFor(const std::string& productId, const std::string& transactionID) const;
  void BuildDialog(Purchase& purchase);
  void CloseDialog();
  std::vector<Delivery> LoadPending() const;
  void SavePending(const std::vector<Delivery>& pending) const;

  World& world_;
  int callbackId_ = 0;
  StoreSettings settings_;
  StoreListener* listener_ = nullptr;
  bool initialized_ = false;
  int initAttempts_ = 0;
  int purchases_ = 0;  // purchases opened, for the script
  std::map<std::string, Product> products_;
  std::optional<Purchase> purchase_;
  StoreExtensions extensions_;
  int generation_ = 0;  // answers after Configure or destruction are dropped
};

}  // namespace engine
