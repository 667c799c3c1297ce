#pragma once
// Reports advertisement revenue: every payment at once (the realtime event), and per ad format
// the payments added up until they reach a threshold or a day has passed since the format's
// last report (the threshold event). Both are sent straight to the analytics client, without
// the facade's ready test.
#include <string>

#include "game/core/enums.h"

namespace game {

// One ad revenue payment as the ad layer fills it.
struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;
  double Revenue = 0.0;  // US dollars
  std::string AdFormat;  // "interstitial", "video_reward" or "banner"
};

class AnalyticsRevenueAds {
 public:
  inline static const char* kRealtimeEvent = "ad_impression_morvane";
  inline static const char* kThresholdEvent = "ad_impression_threshold";
  inline static const char* kServerPath = "/api/firebase_analystic";

  // The ids the server report sends, filled by Init.
  inline static std::string appsflyerId;
  inline static std::string firebaseId;
  static void SendEvent(const ImpressionData& data, AdFormat type);
  static void SendEventRealtime(const ImpressionData& data);
  static void SendEventThreshold(const ImpressionData& data, AdFormat type);
  static float GetRevenueCache(AdFormat type);
  static void SetRevenueCache(AdFormat type, float value);
  // The stored text of the format's last report; the current date and time when none.
  static std::string GetTimeLogin(AdFormat type);
  static void SetTimeLogin(AdFormat type, const std::string& text);
  // Whether `maxDays` whole days (with fractions) have passed since midnight at the start of
  // the date in `text`. False for empty text; true for text that is no date and time.
  static bool CheckConditionDay(const std::string& text, int maxDays);

  // The server report, outside the game's flow: Init gathers the attribution and analytics ids
  // (the second arrives later); SendEventServer posts one payment as a form to the game's
  // analytics server, whose address is the services configuration's `analyticsServer`.
  static void Init();
  static void SendEventServer(const ImpressionData& data, AdFormat type);

  static void ResetStatics();

};

}  // namespace game
