#pragma once
// The remote-configuration service's local stand-in. Its "server" is a JSON file of keys and
// values (remote_config.json in the data directory); a missing file is a server that cannot be
// reached, a malformed one a faulted fetch. It keeps the service's three sets: defaults (given
// by the game), fetched (the server's last answer) and active (what reads return; kept in the
// preference store, so a set activated in one run is what the next run starts with). Every
// completion arrives on the game thread in a later frame.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/date_time.h"

namespace engine {

enum class FetchOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
  DateTime fetchTime;
  DateTime throttledEndTime;
};

class RemoteConfigClient {
 public:
  static constexpr const char* kActiveKey = "engine.remoteConfig.active";
  static constexpr const char* kServerFileName = "remote_config.json";

  // Where the server's answers are read from.
  static void SetServerFile(const std::filesystem::path& file);
  static const std::filesystem::path& serverFile();
  // Seconds a fetch takes.
  static void SetFetchLatency(double seconds);

  static void SetDefaultsAsync(const nlohmann::json& defaults, std::function<void()> done);
  // Reads the server file after the latency. A fetch within `cacheSeconds` of the last
  // successful one answers from the cache.
  static void FetchAsync(double cacheSeconds, std::function<void(FetchOutcome)> done);
  // Makes a newly fetched set active (and stored); `done` gets whether anything changed. With
  // nothing fetched since the last activation the active set stays.
  static void ActivateAsync(std::function<void(bool)> done);

  static const ConfigInfo& info();
  // The active value of `key`, else its default, else null.
  static nlohmann::json GetValue(const std::string& key);

  static void ResetStatics();
};

}  // namespace engine
