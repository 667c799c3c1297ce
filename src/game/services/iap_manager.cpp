/*
 * Connects to the store, sells the no-ads product and turns each confirmed purchase into a saved
 * grant and an attribution report. Start fills the static product map and runs a coroutine that
 * keeps asking the store to initialise until OnInitialized has stored both static pointers.
 * BuyProduct only begins a purchase; its result comes back later through ProcessPurchase or
 * OnPurchaseFailed. The return value of ProcessPurchase tells the store whether the purchase is
 * finished. The pointers and the map are static, so they can outlive a component, and OnDestroy
 * and ResetStatics have to clear them.
 */
#include "game/services/iap_manager.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/json_text.h"
#include "game/core/database.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/core/qd_debug.h"
#include "game/services/analytic_manager.h"
#include "game/ui/popup_no_internet.h"

namespace game {
namespace {

constexpr double kStoreShareKept = 0.7;  // the store keeps 30% of the price

// Gives nothing for a non-object, a missing name or a value that is not a string. The type test
// comes before get because nlohmann's get<std::string> throws on another type.
std::optional<std::string> StringMember(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

ENGINE_COMPONENT(IAPManager) {}
ENGINE_STATICS(IAPManager);

void IAPManager::ResetStatics() {
  storeController = nullptr;
  storeExtensionProvider = nullptr;
  AllProducts.clear();
}

std::string IAPManager::NoAdsId() {
  const GameManager* manager = GameManager::ExistingInstance();
  return manager ? manager->NoAdsId() : std::string();
}

// A controller that is already stored ends this early, leaving the product map as it was
// registered. Otherwise the map is rebuilt with one entry, before the coroutine hands it to the
// store.
void IAPManager::Start() {
  if (storeController) return;
  AllProducts.clear();
  AllProducts[NoAdsId()] = engine::ProductType::NonConsumable;
  if (!IsInitialized()) StartCoroutine(InitializePurchasing());
}

void IAPManager::OnDestroy() {
  engine::LocalStore::Of(world()).RemoveListener(*this);
  // The static pointers are cleared only if they refer to this world's store, so destroying a
  // component does not disconnect one that belongs to another world.
  if (storeController == &engine::LocalStore::Of(world())) {
    storeController = nullptr;
    storeExtensionProvider = nullptr;
  }
}

engine::Routine IAPManager::InitializePurchasing() {
  // A failed attempt needs no handling of its own: the loop tests IsInitialized again after the
  // wait and repeats the request. After a success, the same test ends the coroutine.
  while (!IsInitialized()) {
    engine::LocalStore::Of(world()).Initialize(*this, AllProducts);
    co_await engine::WaitForSeconds(kInitRetrySeconds);
  }
}

void IAPManager::OnInitialized(engine::LocalStore& controller, const engine::StoreExtensions& extensions) {
  QdDebug::Log("IAP: initialized");
  // Both pointers must be set for IsInitialized to be true, which stops the retry loop and opens
  // BuyProduct and GetLocalizedPrice.
  storeController = &controller;
  storeExtensionProvider = &extensions;
}

void IAPManager::OnInitializeFailed(engine::InitializationFailureReason reason) {
  QdDebug::Log(std::string("IAP: initialization failed: ") + engine::ToString(reason));
}

// The checks run from the outside in: network, store connection, then product. Only a missing
// network shows the player a popup; the other refusals are just logged. The IsInitialized test
// must precede WithID because storeController may still be null.
void IAPManager::BuyProduct(const std::string& productId) {
  if (!GameManager::NetworkAvailable()) {
    PopupNoInternet::Show();
    return;
  }
  if (!IsInitialized()) {
    QdDebug::Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const engine::Product* product = storeController->WithID(productId);
  if (!product || !product->availableToPurchase) {
    QdDebug::Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  QdDebug::Log("Purchasing product asychronously: '" + product->id + "'");
  storeController->InitiatePurchase(productId);
}

// Returns no value both before the store is connected and for an unknown id. Unlike BuyProduct, it
// does not look at availableToPurchase, so a product that cannot be bought can still have a price.
std::optional<std::string> IAPManager::GetLocalizedPrice(const std::string& productId) const {
  if (!IsInitialized()) return std::nullopt;
  const engine::Product* product = storeController->WithID(productId);
  if (!product) return std::nullopt;
  return product->metadata.localizedPriceString;
}

// Restoring is an Apple store's call; on other stores purchases come back by themselves.
void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    QdDebug::Log("RestorePurchases FAIL. Not initialized.");
    return;
  }
  if (!storeExtensionProvider->appleExtensions) {
    QdDebug::Log("RestorePurchases FAIL. Not supported on this platform.");
  }
}

// The receipt is JSON nested in JSON: the envelope's "Payload" is a string that must be parsed
// again to reach "json" and "signature". The inner "json" stays as text, because the signature
// belongs to that exact text and writing it out again could change it. A failure at either level
// gives no receipt.
std::optional<IAPManager::GooglePlayReceipt> IAPManager::ReadGooglePlayReceipt(const std::string& receipt) {
  nlohmann::json envelope;
  if (!engine::ParseJsonText(receipt, envelope, nullptr)) return std::nullopt;
  const std::optional<std::string> payloadText = StringMember(envelope, "Payload");
  if (!payloadText) return std::nullopt;
  nlohmann::json payload;
  if (!engine::ParseJsonText(*payloadText, payload, nullptr)) return std::nullopt;
  std::optional<std::string> data = StringMember(payload, "json");
  std::optional<std::string> signature = StringMember(payload, "signature");
  if (!data || !signature) return std::nullopt;
  return GooglePlayReceipt{std::move(*signature), std::move(*data)};
}

std::string IAPManager::ReportedPrice(double localizedPrice) {
  // A price of 9.99 becomes 6.993 and is reported as "6.993"; 10 becomes "7". std::to_chars writes
  // the shortest text that reads back as the same float and ignores the locale, so the decimal
  // separator is a point.
  const float price = static_cast<float>(localizedPrice * kStoreShareKept);
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, price);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

engine::PurchaseProcessingResult IAPManager::ProcessPurchase(const engine::Product& purchased) {
  // The grant does not depend on the receipt or on analytics. The event is dispatched again
  // whenever the store redelivers the purchase, so its listeners must tolerate repeats.
  if (purchased.id == NoAdsId()) {
    if (GameManager* manager = GameManager::ExistingInstance(); manager && manager->Data) {
      manager->Data->User.PurchasedNoAds = true;
      Database::SaveData();
    }
    if (EventGlobalManager* events = EventGlobalManager::ExistingInstance()) events->OnPurchaseNoAds.Dispatch();
  }
  const std::optional<GooglePlayReceipt> receipt = ReadGooglePlayReceipt(purchased.receipt);
  if (!receipt) {
    QdDebug::Log("ProcessPurchase: the receipt of '" + purchased.id + "' cannot be read; left pending");
    // Returning here also skips the attribution report, so a pending purchase is not reported
    // until a delivery whose receipt can be read.
    return engine::PurchaseProcessingResult::Pending;
  }
  if (AnalyticManager* analytics = AnalyticManager::Instance()) {
    analytics->ValidateAndSendInAppPurchase(receipt->signature, receipt->purchaseData,
                                            ReportedPrice(purchased.metadata.localizedPrice),
                                            purchased.metadata.isoCurrencyCode);
  }
  return engine::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) {
  QdDebug::Log("OnPurchaseFailed: FAIL. Product: '" + product.id +
               "', PurchaseFailureReason: " + engine::ToString(reason));
}

}  // namespace game
