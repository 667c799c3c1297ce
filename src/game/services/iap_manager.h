#pragma once
// The no-ads purchase: connects to the store (asking again every 10 seconds until it answers),
// starts purchases for the screens, grants no-ads when the store confirms it and reports every
// confirmed purchase to attribution. A confirmation whose receipt cannot be read is left pending
// with the store, which delivers it again; the grant is saved before that, and granting twice
// is harmless.
#include <map>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/services/local_store.h"
#include "game/core/singleton.h"

namespace game {

class IAPManager : public Singleton<IAPManager>, public engine::StoreListener {
 public:
  static constexpr float kInitRetrySeconds = 10.f;

  inline static engine::LocalStore* storeController = nullptr;
  inline static const engine::StoreExtensions* storeExtensionProvider = nullptr;
  inline static std::map<std::string, engine::ProductType> AllProducts;

  static bool IsInitialized() { return storeController && storeExtensionProvider; }
  void BuyProduct(const std::string& productId);
  std::optional<std::string> GetLocalizedPrice(const std::string& productId) const;
  void RestorePurchases();

  // The two parts of a Google Play receipt the attribution service checks; none when the text
  // is not such a receipt.
  struct GooglePlayReceipt {
    std::string signature;
    std::string purchaseData;
  };
  static std::optional<GooglePlayReceipt> ReadGooglePlayReceipt(const std::string& receipt);
  // The price reported to attribution: the store's price less its 30% share, as a float's text.
  static std::string ReportedPrice(double localizedPrice);

  void OnInitialized(engine::LocalStore& controller, const engine::StoreExtensions& extensions) override;
  void OnInitializeFailed(engine::InitializationFailureReason reason) override;
  engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& purchased) override;
  void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) override;

  void Start() override;
  void OnDestroy() override;

  static void ResetStatics();

 private:
  engine::Routine InitializePurchasing();
  static std::string NoAdsId();
};

}  // namespace game
