/*
 * Holds a developer key and a started flag for the whole process, and turns events and purchases
 * into event log entries. The calls go in order: InitSDK stores the key, StartSDK checks it and
 * sets the flag, and sending does nothing until that flag is set. The device id does not depend on
 * the flag. A purchase's verdict comes back through the current world's service queue rather than
 * from the call itself.
 */
#include "engine/services/attribution_client.h"

#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/services/event_log.h"
#include "engine/services/installation_id.h"
#include "engine/services/service_queue.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdKey = "engine.attribution.deviceId";

struct State {
  bool debug = false;
  std::string devKey;
  bool started = false;
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

ENGINE_STATICS(AttributionClient);

void AttributionClient::SetIsDebug(bool debug) { state().debug = debug; }

void AttributionClient::InitSDK(const std::string& devKey, const std::string& /*appId*/) {
  state().devKey = devKey;
}

bool AttributionClient::StartSDK() {
  if (state().devKey.empty()) {
    log::Error("Attribution: no developer key configured; the attribution client stays off");
    return false;
  }
  state().started = true;
  return true;
}

bool AttributionClient::started() { return state().started; }

std::string AttributionClient::GetDeviceId() { return InstallationId(kDeviceIdKey, 19); }

void AttributionClient::SendEvent(const std::string& eventName,
                                  const std::map<std::string, std::string>& values) {
  if (!state().started) return;
  // A std::map iterates in key order, so parameters are logged sorted by name, whatever order the
  // caller added them in.
  std::vector<EventParameter> parameters;
  for (const auto& [key, value] : values) parameters.push_back({key, value});
  EventLog::Append("attribution", eventName, parameters);
}

void AttributionClient::ValidateAndSendInAppPurchase(const std::string& publicKey,
                                                     const std::string& signature,
                                                     const std::string& purchaseData,
                                                     const std::string& price,
                                                     const std::string& currency,
                                                     std::function<void(bool valid)> result) {
  // Before a successful start nothing is logged and `result` is not called, so callers can't count
  // on an answer.
  if (!state().started) return;
  EventLog::Append("attribution", "in_app_purchase",
                   {{"price", price}, {"currency", currency}});
  // Decided before posting, so the queued callback carries one bool instead of copies of the key,
  // signature and purchase data.
  const bool valid = !publicKey.empty() && !signature.empty() && !purchaseData.empty();
  ServiceQueue::Of(World::current()).Post(0.0, [valid, result = std::move(result)] {
    if (result) result(valid);
  });
}

void AttributionClient::ResetStatics() { state() = {}; }

}  // namespace engine
