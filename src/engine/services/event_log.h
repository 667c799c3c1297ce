#pragma once
// The outside services' local record: every event the analytics and attribution stand-ins are
// handed, with its parameters, in the order they arrived. It is one SQLite table in its own file
// beside the preference store, so a run can be read back afterwards (`hideaway --event-log`).
//   EventLog::Open(dataDir);    // at start-up, next to PlayerPrefs::Open
//   EventLog::Append("analytics", "win_level", {{"level", std::string("12")}});
// Used before Open it keeps the events in memory. Safe to call from any thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using EventValue = std::variant<std::string, int64_t, double>;

struct EventParameter {
  std::string name;
  EventValue value;
  friend bool operator==(const EventParameter&, const EventParameter&) = default;
};

struct LoggedEvent {
  int64_t sequence = 0;  // 1, 2, ... across runs that share the file
  std::string time;      // the local clock's round-trip text when it was appended
  std::string client;    // which stand-in took it: "analytics", "attribution", ...
  std::string name;
  std::vector<EventParameter> parameters;
};

class EventLog {
 public:
  static constexpr const char* kFileName = "events.sqlite";

  // Opens (creating) the log in `directory`, closing the one open before. False (and logged)
  // when the file cannot be used; the events are then kept in memory only.
  static bool Open(const std::filesystem::path& directory);
  static void OpenInMemory();
  static void Close();

  static void Append(std::string_view client, std::string_view name,
                     const std::vector<EventParameter>& parameters = {});
  // Everything logged, oldest first.
  static std::vector<LoggedEvent> Read();
  // One line per event ("12 2026-..  analytics  win_level  level=\"12\""), for the command line.
  static std::string Describe();
  static std::string Describe(const LoggedEvent& event);
};

}  // namespace engine
