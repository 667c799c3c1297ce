#pragma once
// The attribution service's local stand-in: started with a developer key, it has a device id
// for this installation, takes in-app events with string values and validates purchases. What
// it is handed goes to the event log (client "attribution"). It refuses to start without a
// developer key, as the service does, and then drops what it is sent.
#include <functional>
#include <map>
#include <string>

namespace engine {

class AttributionClient {
 public:
  static void SetIsDebug(bool debug);
  static void InitSDK(const std::string& devKey, const std::string& appId);
  // False (and logged) when InitSDK had no developer key.
  static bool StartSDK();
  static bool started();

  // This installation's id, made once and kept in the preference store.
  static std::string GetDeviceId();
  static void SendEvent(const std::string& eventName,
                        const std::map<std::string, std::string>& values);
  // Logs the purchase (price and currency; the signature and data are not kept) and answers
  // `result` in the next frame: valid when a licence key, a signature and data were given.
  static void ValidateAndSendInAppPurchase(const std::string& publicKey,
                                           const std::string& signature,
                                           const std::string& purchaseData,
                                           const std::string& price, const std::string& currency,
                                           std::function<void(bool valid)> result);

  static void ResetStatics();
};

}  // namespace engine
