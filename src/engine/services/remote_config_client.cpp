/*
 * Moves configuration values through three sets held in one static State: FetchAsync reads the
 * server file into the fetched set, ActivateAsync copies that over the active set and saves it,
 * and GetValue looks in active first, then in defaults. Fetched values stay invisible to readers
 * until an activation. Fetches and activations run from the current world's ServiceQueue and look
 * up the state when they run, not when they are asked for.
 */
#include "engine/services/remote_config_client.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/service_queue.h"

namespace engine {
namespace {

using nlohmann::json;

struct State {
  std::filesystem::path serverFile;
  double fetchLatency = 0.3;
  json defaults = json::object();
  json fetched = json::object();
  bool fetchedPending = false;  // a fetched set not activated yet
  std::optional<json> active;  // read from the store on first use
  ConfigInfo info;
  std::optional<DateTime> lastSuccess;
};

State& state() {
  static State instance;
  return instance;
}

// The optional tells "not loaded yet" from "loaded but empty", so the store is read once until
// ResetStatics. Parsing runs with exceptions off: bad text yields a discarded value, which fails
// is_object and leaves the set empty.
json& Active() {
  State& s = state();
  if (!s.active) {
    s.active = json::object();
    const std::string stored = PlayerPrefs::GetString(RemoteConfigClient::kActiveKey);
    if (!stored.empty()) {
      json read = json::parse(stored, nullptr, false);
      if (read.is_object()) {
        s.active = std::move(read);
      } else {
        log::Warning("Remote config: the stored active values are unreadable; using defaults");
      }
    }
  }
  return *s.active;
}

void Later(double seconds, std::function<void()> work) {
  ServiceQueue::Of(World::current()).Post(seconds, std::move(work));
}

// The server's answer: the values, or nothing when it cannot be reached or read.
std::optional<json> ReadServer(FetchOutcome& outcome) {
  const std::filesystem::path& file = state().serverFile;
  std::ifstream in(file);
  if (file.empty() || !in) {
    outcome = FetchOutcome::Faulted;
    log::Info("Remote config: no server answer (" +
                 (file.empty() ? std::string("no server file set") : file.string() + " not found") +
                 ")");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  json read = json::parse(text.str(), nullptr, false);
  if (!read.is_object()) {
    outcome = FetchOutcome::Faulted;
    log::Error("Remote config: " + file.string() + ": expected a JSON object of keys and values");
    return std::nullopt;
  }
  outcome = FetchOutcome::Completed;
  return read;
}

}  // namespace

ENGINE_STATICS(RemoteConfigClient);

void RemoteConfigClient::SetServerFile(const std::filesystem::path& file) {
  state().serverFile = file;
}

const std::filesystem::path& RemoteConfigClient::serverFile() { return state().serverFile; }

void RemoteConfigClient::SetFetchLatency(double seconds) { state().fetchLatency = seconds; }

// The defaults are in place as soon as this returns; only `done` waits for the queue, and an empty
// `done` posts nothing.
void RemoteConfigClient::SetDefaultsAsync(const json& defaults, std::function<void()> done) {
  state().defaults = defaults;
  Later(0.0, std::move(done));
}

void RemoteConfigClient::FetchAsync(double cacheSeconds, std::function<void(FetchOutcome)> done) {
  state().info.lastFetchStatus = LastFetchStatus::Pending;
  Later(state().fetchLatency, [cacheSeconds, done = std::move(done)] {
    State& s = state();
    FetchOutcome outcome = FetchOutcome::Completed;
    const DateTime now = DateTime::Now();
    // With cacheSeconds at 60 and a success 10 seconds ago, the file is not read and the fetch
    // completes with the set already held. A cacheSeconds of 0 forces a read.
    const bool cached = s.lastSuccess && cacheSeconds > 0.0 &&
                        now.SecondsSince(*s.lastSuccess) < cacheSeconds;
    if (!cached) {
      if (std::optional<json> answer = ReadServer(outcome)) {
        s.fetched = std::move(*answer);
        s.fetchedPending = true;
        // Only a successful read starts the cache window. A failed one leaves the earlier fetched
        // set and its pending mark as they were, so that set can still be activated.
        s.lastSuccess = now;
      }
    }
    s.info.lastFetchStatus =
        outcome == FetchOutcome::Completed ? LastFetchStatus::Success : LastFetchStatus::Failure;
    s.info.lastFetchFailureReason = outcome == FetchOutcome::Completed ? FetchFailureReason::Unknown
                                                                       : FetchFailureReason::Error;
    if (outcome == FetchOutcome::Completed) s.info.fetchTime = now;
    if (done) done(outcome);
  });
}

void RemoteConfigClient::ActivateAsync(std::function<void(bool)> done) {
  Later(0.0, [done = std::move(done)] {
    State& s = state();
    json& active = Active();
    // Compared before the copy below makes both sets equal. Fetching identical values again still
    // saves them but reports false.
    const bool changed = s.fetchedPending && active != s.fetched;
    if (s.fetchedPending) {
      active = s.fetched;
      s.fetchedPending = false;
      PlayerPrefs::SetString(kActiveKey, active.dump());
      PlayerPrefs::Save();
    }
    if (done) done(changed);
  });
}

const ConfigInfo& RemoteConfigClient::info() { return state().info; }

// Presence decides, not content: a key whose active value is null returns that null instead of its
// default.
json RemoteConfigClient::GetValue(const std::string& key) {
  const json& active = Active();
  if (auto it = active.find(key); it != active.end()) return *it;
  const json& defaults = state().defaults;
  if (auto it = defaults.find(key); it != defaults.end()) return *it;
  return nullptr;
}

void RemoteConfigClient::ResetStatics() { state() = {}; }

}  // namespace engine
