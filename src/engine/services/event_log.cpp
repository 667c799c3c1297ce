/*
 * Keeps named events with typed parameters in a SQLite table and reads them back in sequence
 * order. One process-wide Log, guarded by one mutex, holds the connection and its two prepared
 * statements. Open, OpenInMemory and Close replace or drop that Log, and Append and Read start one
 * in memory when none is there. Parameters are stored as JSON text, which ParametersText writes
 * and ReadParameters turns back into variants.
 */
#include "engine/services/event_log.h"

#include <memory>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/prefs/sqlite.h"
#include "engine/services/date_time.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " sequence INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL, client TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL)";

// Parameters keep their order and their type: [["level", "12"], ["value", 0.15], ["Amount", 3]].
std::string ParametersText(const std::vector<EventParameter>& parameters) {
  json list = json::array();
  for (const EventParameter& p : parameters) {
    // A NaN or infinite double is dumped as null, which ReadParameters then skips.
    std::visit([&](const auto& value) { list.push_back(json::array({p.name, value})); }, p.value);
  }
  return list.dump();
}

std::vector<EventParameter> ReadParameters(const std::string& text) {
  std::vector<EventParameter> parameters;
  // With exceptions turned off, malformed text gives a discarded value that is no array, so the
  // event is read back without parameters.
  const json list = json::parse(text, nullptr, false);
  if (!list.is_array()) return parameters;
  for (const json& pair : list) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) continue;
    const json& value = pair[1];
    EventValue read;
    // Tested before is_number, which is true for integers as well: 3 comes back as int64_t and
    // 0.15 as double. A double 3 is dumped as 3.0 and so stays a double.
    if (value.is_number_integer()) {
      read = value.get<int64_t>();
    } else if (value.is_number()) {
      read = value.get<double>();
    } else if (value.is_string()) {
      read = value.get<std::string>();
    } else {
      continue;
    }
    parameters.push_back({pair[0].get<std::string>(), std::move(read)});
  }
  return parameters;
}

struct Log {
  // Declared before the statements so that it is destroyed after them; SQLite wants statements
  // finalized before their connection closes.
  sqlite::Database db;
  sqlite::Statement insert, select;

  // An error text, or empty when the log is ready.
  std::string Prepare(const std::string& path) {
    if (db.Open(path) != SQLITE_OK) return db.ErrorMessage();
    if (db.Execute("PRAGMA journal_mode=WAL") != SQLITE_OK && path != ":memory:") {
      return db.ErrorMessage();
    }
    // The table has to exist before the statements below are prepared, because SQLite resolves
    // table and column names while preparing.
    if (db.Execute(kSchema) != SQLITE_OK) return db.ErrorMessage();
    if (insert.Prepare(db, "INSERT INTO events (time, client, name, parameters) "
                           "VALUES (?1, ?2, ?3, ?4)") != SQLITE_OK ||
        select.Prepare(db, "SELECT sequence, time, client, name, parameters FROM events "
                           "ORDER BY sequence") != SQLITE_OK) {
      return db.ErrorMessage();
    }
    return {};
  }
};

struct Shared {
  std::mutex mutex;
  std::unique_ptr<Log> log;
};

Shared& shared() {
  static Shared instance;
  return instance;
}

// Returns a Log even when preparing it failed. Its statements may then be unprepared, which is why
// Append and Read check isPrepared.
std::unique_ptr<Log> InMemory() {
  auto log = std::make_unique<Log>();
  if (std::string problem = log->Prepare(":memory:"); !problem.empty()) {
    log::Error("EventLog: cannot keep events even in memory: " + problem);
  }
  return log;
}

// The caller must hold the mutex, since this may create the log.
Log& Current(Shared& s) {
  if (!s.log) s.log = InMemory();
  return *s.log;
}

std::string ValueText(const EventValue& value) {
  // Dumping as JSON adds quotes and escapes, so the text "12" can be told from the number 12.
  if (const auto* text = std::get_if<std::string>(&value)) return json(*text).dump();
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  std::ostringstream out;
  out << std::get<double>(value);
  return out.str();
}

}  // namespace

bool EventLog::Open(const std::filesystem::path& directory) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.log.reset();
  std::error_code ignored;
  // An error here needs no handling of its own: without the directory the database fails to open,
  // and that is reported below.
  std::filesystem::create_directories(directory, ignored);
  const std::filesystem::path file = directory / kFileName;
  auto log = std::make_unique<Log>();
  if (std::string problem = log->Prepare(file.string()); !problem.empty()) {
    log::Error("EventLog: " + file.string() + ": " + problem + "; events are kept in memory only");
    s.log = InMemory();
    return false;
  }
  s.log = std::move(log);
  return true;
}

void EventLog::OpenInMemory() {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.log = InMemory();
}

void EventLog::Close() {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.log.reset();
}

void EventLog::Append(std::string_view client, std::string_view name,
                      const std::vector<EventParameter>& parameters) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  Log& log = Current(s);
  if (!log.insert.isPrepared()) return;
  // The one insert statement serves each event, and SQLite refuses new bindings on a stepped
  // statement until it is reset.
  sqlite::ResetOnExit reset(log.insert);
  log.insert.Bind(1, DateTime::Now().ToRoundTripString());
  log.insert.Bind(2, client);
  log.insert.Bind(3, name);
  log.insert.Bind(4, ParametersText(parameters));
  if (log.insert.Step() != SQLITE_DONE) {
    log::Error("EventLog: event \"" + std::string(name) + "\" not kept: " + log.db.ErrorMessage());
  }
}

std::vector<LoggedEvent> EventLog::Read() {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  Log& log = Current(s);
  std::vector<LoggedEvent> events;
  if (!log.select.isPrepared()) return events;
  sqlite::ResetOnExit reset(log.select);
  // Any result but a row ends the loop, so an error part-way returns the events read so far.
  while (log.select.Step() == SQLITE_ROW) {
    events.push_back({log.select.ColumnInt64(0), log.select.ColumnText(1),
                      log.select.ColumnText(2), log.select.ColumnText(3),
                      ReadParameters(log.select.ColumnText(4))});
  }
  return events;
}

std::string EventLog::Describe(const LoggedEvent& event) {
  std::string line = std::to_string(event.sequence) + "  " + event.time + "  " + event.client +
                     "  " + event.name;
  for (const EventParameter& p : event.parameters) line += "  " + p.name + "=" + ValueText(p.value);
  return line;
}

std::string EventLog::Describe() {
  std::string text;
  // Read has released the mutex by the time the lines are built, and the other Describe takes no
  // lock.
  for (const LoggedEvent& event : Read()) text += Describe(event) + "\n";
  if (text.empty()) text = "No events logged.\n";
  return text;
}

}  // namespace engine
