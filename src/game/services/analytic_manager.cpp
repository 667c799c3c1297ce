/*
 * Sends named events and user properties to the analytics client, and purchases to the attribution
 * client. The event shorthands all narrow down to the LogEvent overload that takes a parameter
 * list, which holds the readiness check and the debug line. SetUserProperty makes the same check
 * for itself, while purchase validation skips it. The manager keeps no state of its own: readiness
 * and the licence key are both read from GameServices at the time of each call.
 */
#include "game/services/analytic_manager.h"

#include "engine/core/type_registry.h"
#include "engine/services/analytics_client.h"
#include "engine/services/attribution_client.h"
#include "game/core/qd_debug.h"
#include "game/services/game_services.h"

namespace game {

ENGINE_COMPONENT(AnalyticManager) {}

// Asked again on every call, so events begin to pass as soon as the services report ready, with no
// set-up step here.
bool AnalyticManager::IsReady() { return GameServices::isServicesReady(); }

void AnalyticManager::LogEvent(const std::string& eventName,
                               const std::vector<AnalyticParameter>& parameters) {
  // The check comes before the debug line, so a dropped event leaves no trace in the log and a
  // logged name means the event was handed to the client.
  if (!IsReady()) return;
  QdDebug::Log("Analytics: <color=yellow>" + eventName + "</color>");
  engine::AnalyticsClient::LogEvent(eventName, parameters);
}

void AnalyticManager::LogEvent(const std::string& eventName, const std::string& paramName,
                               const std::string& paramValue) {
  // The outer braces make the list and the inner ones its single parameter.
  LogEvent(eventName, {{paramName, paramValue}});
}

// The empty list selects the overload that sends; without it this method would call itself
// forever.
void AnalyticManager::LogEvent(const std::string& eventName) { LogEvent(eventName, {}); }

void AnalyticManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (!IsReady()) return;
  engine::AnalyticsClient::SetUserProperty(name, value);
}

// Shared by the M_Log methods, which differ only in the event name. M_LogRewardShow("shop", "")
// sends "monetize_reward_show" with "Reason" = "shop" and "detail" = "". An empty detail is still
// sent as a parameter, so these events keep the same two names in the same order.
void AnalyticManager::LogReasonDetail(const char* eventName, const std::string& reason,
                                      const std::string& detail) {
  LogEvent(eventName, {{AnalyticParam::reason, reason}, {AnalyticParam::detail, detail}});
}

void AnalyticManager::M_LogClickVideo(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_REWARD_CLICK, reason, detail);
}
void AnalyticManager::M_LogNoReward(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_NO_REWARD, reason, detail);
}
void AnalyticManager::M_LogNoInterstitial(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_NO_INTERSTITIAL, reason, detail);
}
void AnalyticManager::M_LogRewardFailed(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_REWARD_FAILED, reason, detail);
}
void AnalyticManager::M_LogRewardSkipped(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_REWARD_SKIPPED, reason, detail);
}
void AnalyticManager::M_LogInterstitialFailed(const std::string& reason,
                                              const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_INTERSTITIAL_FAILED, reason, detail);
}
void AnalyticManager::M_LogRewardShow(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_REWARD_SHOW, reason, detail);
}
void AnalyticManager::M_LogRewardSuccess(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_REWARD_SUCCESS, reason, detail);
}
void AnalyticManager::M_LogInterstitialSuccess(const std::string& reason,
                                               const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_INTERSTITIAL_SUCCESS, reason, detail);
}
void AnalyticManager::M_LogRewardNoInternet(const std::string& reason, const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_REWARD_NO_INTERNET, reason, detail);
}
void AnalyticManager::M_LogInterstitialNoInternet(const std::string& reason,
                                                  const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_INTERSTITIAL_NO_INTERNET, reason, detail);
}
void AnalyticManager::M_LogNoRewardNoInterstitial(const std::string& reason,
                                                  const std::string& detail) {
  LogReasonDetail(AnalyticEvent::MONETIZE_NO_REWARD_NO_INTERSTITIAL, reason, detail);
}

// The amount is passed as an integer, not as text. LogWatchAds("shop", 3) sends "watch_ads" with
// "Reason" = "shop" and "Amount" = 3.
void AnalyticManager::LogWatchAds(const std::string& reason, int64_t amount) {
  LogEvent(AnalyticEvent::WATCH_ADS, {{AnalyticParam::reason, reason},
                                      {AnalyticParam::amount, amount}});
}

void AnalyticManager::ValidateAndSendInAppPurchase(const std::string& signature,
                                                   const std::string& purchaseData,
                                                   const std::string& price,
                                                   const std::string& currency) {
  const GameServices* services = GameServices::ExistingInstance();
  // Without a services instance the key is empty and the request is still made.
  const std::string licenseKey = services ? services->Settings.licensePublicKey : std::string();
  // The outcome arrives through the callback and is only logged; no caller is told, so nothing in
  // the game can depend on it. The callback captures nothing and therefore does not need this
  // manager to be alive when it runs.
  engine::AttributionClient::ValidateAndSendInAppPurchase(
      licenseKey, signature, purchaseData, price, currency, [](bool valid) {
        QdDebug::Log(valid ? "Purchase validated" : "Purchase validation failed");
      });
}

}  // namespace game
