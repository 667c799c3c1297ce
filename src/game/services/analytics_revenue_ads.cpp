/*
 * Reports the revenue of ad impressions by two routes: as analytics events and as a form posted to
 * the configured server. SendEvent logs each impression at once and also adds it to a running
 * total stored per ad format, which goes out as a second event when it is large enough or enough
 * days have passed. SendEventServer is a separate call that SendEvent does not make. Init fetches
 * the two device ids, which only the server form uses.
 */
#include "game/services/analytics_revenue_ads.h"

#include <charconv>

#include "engine/core/statics.h"
#include "engine/services/analytics_client.h"
#include "engine/services/attribution_client.h"
#include "engine/services/date_time.h"
#include "engine/services/http_client.h"
#include "game/core/game_manager.h"
#include "game/core/qd_debug.h"
#include "game/core/stored_prefs.h"
#include "game/services/game_services.h"
#include "game/services/remote_config_manager.h"

namespace game {
namespace {

using engine::EventParameter;

// Both analytics events share these parameters and differ in the value: the realtime event passes
// one impression's revenue, the threshold event the accumulated total. The value stays a number
// while the other fields are text.
std::vector<EventParameter> RevenueParameters(const ImpressionData& data, double value) {
  return {{"ad_platform", std::string("applovin")},
          {"ad_source", data.NetworkName},
          {"ad_unit_name", data.AdUnitIdentifier},
          {"currency", std::string("USD")},
          {"value", value},
          {"placement", data.Placement},
          {"country_code", data.CountryCode},
          {"ad_format", data.AdFormat}};
}

// Midnight at the start of the moment's local calendar day.
engine::DateTime LocalMidnight(const engine::DateTime& moment) {
  constexpr int64_t kTicksPerDay = 86400 * engine::DateTime::kTicksPerSecond;
  const int64_t offset =
      static_cast<int64_t>(moment.LocalOffsetMinutes()) * 60 * engine::DateTime::kTicksPerSecond;
  // Shifts to local time, cuts to whole days, then shifts back. At UTC+7, 20:00 UTC is 03:00 local
  // on the next day, so the result is 17:00 UTC, which is that local day's midnight.
  const int64_t local = moment.unixTicks() + offset;
  int64_t day = local / kTicksPerDay;
  // Integer division rounds towards zero, so times before 1970 need one day less: one tick before
  // the epoch divides to day 0 but belongs to day -1.
  if (local % kTicksPerDay < 0) --day;
  return engine::DateTime::FromUnixTicks(day * kTicksPerDay - offset);
}

}  // namespace

ENGINE_STATICS(AnalyticsRevenueAds);

void AnalyticsRevenueAds::ResetStatics() {
  appsflyerId.clear();
  firebaseId.clear();
}

void AnalyticsRevenueAds::Init() {
  appsflyerId = engine::AttributionClient::GetDeviceId();
  // The id arrives through a callback, so firebaseId can still be empty when the first forms are
  // posted.
  engine::AnalyticsClient::GetAnalyticsInstanceIdAsync(
      [](std::string id) { firebaseId = std::move(id); });
}

void AnalyticsRevenueAds::SendEventServer(const ImpressionData& data, AdFormat /*type*/) {
  const GameServices* services = GameServices::ExistingInstance();
  const GameManager* manager = GameManager::ExistingInstance();
  if (!services || services->Settings.analyticsServer.empty()) {
    QdDebug::Log("SendAnalystic ex no analytics server configured");
    return;
  }
  char value[32];
  // to_chars ignores the locale, so the decimal separator is a point everywhere. It writes no
  // terminating zero, which is why the string below is built from the start and end pointers.
  const auto written = std::to_chars(value, value + sizeof value, data.Revenue);  // shortest exact
  const engine::FormFields fields = {
      {"platform", "0"},
      {"packagename", manager ? manager->GameSetting.PackageName : std::string()},
      {"ad_platform", "applovin"},
      {"ad_source", data.NetworkName},
      {"ad_unit_name", data.AdUnitIdentifier},
      {"ad_format", data.AdFormat},
      {"currency", "USD"},
      {"value", std::string(value, written.ptr)},
      {"appsflyer_id", appsflyerId},
      {"firebase_id", firebaseId}};
  // The path is appended with no separator added, so the configured address and kServerPath have
  // to fit together as they stand.
  engine::HttpClient::PostForm(services->Settings.analyticsServer + kServerPath, fields,
                               [](const engine::HttpResponse& response) {
                                 if (response.error.empty()) {
                                   QdDebug::Log("SendAnalystic Done");
                                 } else {
                                   QdDebug::Log("SendAnalystic ex " + response.error);
                                 }
                               });
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
  SendEventRealtime(data);
  SendEventThreshold(data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data) {
  engine::AnalyticsClient::LogEvent(kRealtimeEvent, RevenueParameters(data, data.Revenue));
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, AdFormat type) {
  const RemoteConfigManager* remote = RemoteConfigManager::ExistingInstance();
  // Without a live manager, the limits come from the initial values of a freshly built one.
  const float minValue = remote ? remote->min_value_revenue : RemoteConfigManager{}.min_value_revenue;
  const int maxDays =
      remote ? remote->config_max_day_send_revenue : RemoteConfigManager{}.config_max_day_send_revenue;
  const float cache = GetRevenueCache(type);
  const double total = static_cast<double>(cache) + data.Revenue;
  const bool dayRule = CheckConditionDay(GetTimeLogin(type), maxDays);
  // Either rule is enough to send, and a total equal to the minimum already counts. With a minimum
  // of 0.5 and 0.25 cached, an impression of 0.125 is stored as 0.375; a further 0.25 makes 0.625,
  // which is sent.
  if (total < minValue && !dayRule) {
    SetRevenueCache(type, static_cast<float>(total));
    return;
  }
  // The value covers all the impressions added up since the last send, but the network, unit,
  // placement and country are those of the latest one.
  engine::AnalyticsClient::LogEvent(kThresholdEvent, RevenueParameters(data, total));
  // Clearing the total and restarting the day count go together; a total left in place would be
  // reported again with the next send.
  SetRevenueCache(type, 0.f);
  SetTimeLogin(type, engine::DateTime::Now().ToRoundTripString());
}

float AnalyticsRevenueAds::GetRevenueCache(AdFormat type) {
  return StoredPrefs::Read(Keys::RevenueAd(type), 0.f);
}

void AnalyticsRevenueAds::SetRevenueCache(AdFormat type, float value) {
  StoredPrefs::Write(Keys::RevenueAd(type), value);
}

std::string AnalyticsRevenueAds::GetTimeLogin(AdFormat type) {
  return StoredPrefs::Read(Keys::TimeLoginCheckRev(type),
                           engine::DateTime::Now().ToRoundTripString());
}

void AnalyticsRevenueAds::SetTimeLogin(AdFormat type, const std::string& text) {
  StoredPrefs::Write(Keys::TimeLoginCheckRev(type), text);
}

bool AnalyticsRevenueAds::CheckConditionDay(const std::string& text, int maxDays) {
  if (text.empty()) return false;
  const std::optional<engine::DateTime> last = engine::DateTime::Parse(text);
  // Text that cannot be parsed counts as expired: the event is sent and SendEventThreshold then
  // stores a readable time over it.
  if (!last) return true;
  // Counting from local midnight makes the limit follow calendar days. With maxDays 1 and a stored
  // time of 18:00, the rule holds from the next midnight, six hours later, not after a full 24
  // hours.
  const double days = engine::DateTime::Now().SecondsSince(LocalMidnight(*last)) / 86400.0;
  return days >= maxDays;
}

}  // namespace game
