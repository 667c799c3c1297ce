#pragma once
// The game's one door to analytics: events with named parameters, user properties and the
// monetisation shorthands. Everything is dropped, without notice, until the services' start-up
// has found the analytics client usable (GameServices); nothing is queued for later.
//   AnalyticManager::Instance()->LogEvent("KLV_RateAction", "result", "Yes");
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/event_log.h"
#include "game/core/singleton.h"
#include "game/services/analytic_catalogue.h"

namespace game {

using AnalyticParameter = engine::EventParameter;

class AnalyticManager : public Singleton<AnalyticManager> {
 public:
  // The services finished their set-up and hold the analytics client.
  static bool IsReady();

  void LogEvent(const std::string& eventName, const std::vector<AnalyticParameter>& parameters);
  void LogEvent(const std::string& eventName, const std::string& paramName,
                const std::string& paramValue);
  void LogEvent(const std::string& eventName);
  void SetUserProperty(const std::string& name, const std::string& value);

  // Each sends its event with "Reason" = reason, then "detail" = detail.
  void M_LogClickVideo(const std::string& reason, const std::string& detail);
  void M_LogNoReward(const std::string& reason, const std::string& detail);
  void M_LogNoInterstitial(const std::string& reason, const std::string& detail);
  void M_LogRewardFailed(const std::string& reason, const std::string& detail);
  void M_LogRewardSkipped(const std::string& reason, const std::string& detail);
  void M_LogInterstitialFailed(const std::string& reason, const std::string& detail);
  void M_LogRewardShow(const std::string& reason, const std::string& detail);
  void M_LogRewardSuccess(const std::string& reason, const std::string& detail);
  void M_LogInterstitialSuccess(const std::string& reason, const std::string& detail);
  void M_LogRewardNoInternet(const std::string& reason, const std::string& detail);
  void M_LogInterstitialNoInternet(const std::string& reason, const std::string& detail);
  void M_LogNoRewardNoInterstitial(const std::string& reason, const std::string& detail);
  // "watch_ads" with "Reason" = reason and "Amount" = amount (an integer parameter).
  void LogWatchAds(const std::string& reason, int64_t amount);

  // Hands a store purchase to the attribution service's purchase validation, with the store's
  // licence key from the services configuration. Not gated on readiness: attribution is a
  // client of its own.
  void ValidateAndSendInAppPurchase(const std::string& signature, const std::string& purchaseData,
                                    const std::string& price, const std::string& currency);

 private:
  void LogReasonDetail(const char* eventName, const std::string& reason, const std::string& detail);
};

}  // namespace game
