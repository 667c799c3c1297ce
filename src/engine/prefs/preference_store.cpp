/*
 * Keeps typed values in one SQLite table, reached through prepared statements. Opening runs
 * TryOpen and then Prepare; when either fails, the values are read into memory, the file is moved
 * aside for a fresh one, or an empty memory store takes over. The first change begins a
 * transaction that later changes share until Save or the destructor commits it. Getters use the
 * same connection, so they see changes not yet committed.
 */
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value as it was bound: integer,
// float, text or NULL. The type column records which getter may read it.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Errors that may only mean the file or its folder cannot be written.
bool IsWriteRefused(int code) {
  // The low byte of an extended SQLite code is its primary code: 1032 & 0xff is 8,
  // SQLITE_READONLY.
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return true;
    default:
      return false;
  }
}

// Errors that say the file itself is unusable, as opposed to busy or out of space.
bool IsUnusableFile(int code) {
  // Codes left to the default, such as SQLITE_BUSY and SQLITE_FULL, keep the file where it is,
  // since its contents may be sound.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_ERROR:  // a table of the wrong shape, among others
      return true;
    default:
      return false;
  }
}

// UTC keeps the names in time order across changes of the local clock. The text has 15 characters,
// well within the buffer.
std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

// TryOpen's result. The error text tells success from failure, while the code decides how Open
// recovers.
struct PreferenceStore::Opened {
  sqlite::Database db;
  int code = SQLITE_OK;
  std::string error;  // empty when the store is usable
};

PreferenceStore::PreferenceStore(sqlite::Database db, fs::path file)
    : db_(std::move(db)), file_(std::move(file)) {}

// The statements, declared after the connection, are finalised before it closes.
PreferenceStore::~PreferenceStore() {
  // Closing the connection with the transaction still open would roll it back. A failed commit can
  // only be logged here, as a destructor returns nothing.
  if (db_.inTransaction()) Save();
}

// The order matters: the integrity and read-only checks come first, because the journal mode and
// the schema may write to the file.
PreferenceStore::Opened PreferenceStore::TryOpen(const std::string& path) {
  Opened opened;
  // The message is read from the connection before the result is moved out. The move is spelled
  // out because `opened` is captured by reference and would otherwise be copied.
  auto fail = [&](int code, const std::string& what) {
    opened.code = code;
    opened.error = what + ": " + opened.db.ErrorMessage();
    return std::move(opened);
  };
  if (int code = opened.db.Open(path); code != SQLITE_OK) return fail(code, "cannot open it");
  // Checked before anything is written, so a damaged file is set aside as it was found. The
  // full check, not the quick one: keys out of order pass that, and then writes go to rows
  // that reads never find. It costs well under a millisecond on a store of a hundred keys.
  std::string check;
  if (int code = opened.db.QueryText("PRAGMA integrity_check", check); code != SQLITE_OK) {
    return fail(code, "it fails the integrity check");
  }
  if (check != "ok") {
    opened.code = SQLITE_CORRUPT;
    opened.error = "it fails the integrity check: " + check;
    return opened;
  }
  // SQLite can open a write-protected file read-only and still report success, so this has to be
  // asked separately.
  if (opened.db.isReadOnly()) {
    opened.code = SQLITE_READONLY;
    opened.error = "it cannot be written";
    return opened;
  }
  std::string mode;
  if (int code = opened.db.QueryText("PRAGMA journal_mode=WAL", mode); code != SQLITE_OK) {
    return fail(code, "cannot switch it to a write-ahead log");
  }
  if (path != ":memory:" && mode != "wal") {
    opened.code = SQLITE_IOERR;
    opened.error = "it cannot keep a write-ahead log (journal mode \"" + mode + "\")";
    return opened;
  }
  // With a write-ahead log, FULL syncs the log at each commit. NORMAL would keep the file
  // consistent, but a power cut could lose the latest saves.
  if (int code = opened.db.Execute("PRAGMA synchronous=FULL"); code != SQLITE_OK) {
    return fail(code, "cannot set it up");
  }
  // An existing table is left as it is, even with other columns; that shows up only when Prepare
  // compiles its statements.
  if (int code = opened.db.Execute(kSchema); code != SQLITE_OK) {
    return fail(code, "cannot create its table");
  }
  return opened;
}

// Compiles the statements once for the life of the store. Compiling also checks the table, as a
// missing column makes it fail. After a failure some statements may be ready and others not, so
// the callers give the store up.
bool PreferenceStore::Prepare(std::string& error) {
  struct Entry {
    sqlite::Statement& statement;
    const char* sql;
  };
  for (const Entry& e :
       {Entry{select_, "SELECT type, value FROM prefs WHERE key = ?1"},
        Entry{upsert_,
              "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (key) DO UPDATE SET type = ?2, value = ?3"},
        Entry{erase_, "DELETE FROM prefs WHERE key = ?1"}, Entry{eraseAll_, "DELETE FROM prefs"},
        Entry{begin_, "BEGIN IMMEDIATE"}, Entry{commit_, "COMMIT"}}) {
    if (e.statement.Prepare(db_, e.sql) != SQLITE_OK) {
      error = "its table has another shape: " + db_.ErrorMessage();
      return false;
    }
  }
  return true;
}

fs::path PreferenceStore::MoveAside(const fs::path& file, std::string& error) {
  const std::string stem = file.stem().string() + "-unreadable-" + Timestamp();
  fs::path aside;
  // Two moves within one second would get the same name, so the second gets "-2" before the
  // extension, the third "-3". This matters because a rename can replace an existing file.
  for (int n = 1;; ++n) {
    std::string name = stem;
    if (n > 1) name.append("-").append(std::to_string(n));
    aside = file.parent_path() / name.append(file.extension().string());
    std::error_code exists;
    if (!fs::exists(aside, exists)) break;
  }
  // The main file goes first: if it cannot be moved, its companions stay beside it and the set
  // remains whole.
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = "cannot move it aside: " + ec.message();
    return {};
  }
  // The log and index files belong to the broken file; a fresh file must not pick them up.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = file;
    companion += suffix;
    fs::path companionAside = aside;
    companionAside += suffix;
    std::error_code ignored;
    if (fs::exists(companion, ignored)) fs::rename(companion, companionAside, ignored);
  }
  return aside;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& directory) {
  const fs::path file = directory / kFileName;
  std::string problem;
  std::error_code ec;
  if (directory.empty()) {
    problem = "no folder was given for them (is HOME set?)";
  } else if (fs::create_directories(directory, ec); ec) {
    problem = "cannot create the folder " + directory.string() + ": " + ec.message();
  } else {
    // Two rounds at most: the first may move a bad file aside, and the second then creates a fresh
    // one. A failure in the second round ends in the memory store.
    for (int attempt = 0; attempt < 2 && problem.empty(); ++attempt) {
      Opened opened = TryOpen(file.string());
      std::string error = opened.error;
      std::unique_ptr<PreferenceStore> store;
      if (error.empty()) {
        store.reset(new PreferenceStore(std::move(opened.db), file));
        if (store->Prepare(error)) return store;
        // A table that does not fit the statements counts as an unusable file, so it is moved
        // aside. The reset closes the connection first.
        opened.code = SQLITE_ERROR;
        store.reset();
      }
      // No connection of ours may hold the file while it is read again or renamed below.
      opened.db.Close();
      // A sound store that cannot be written (a read-only folder or file) is played on, not
      // set aside: its values are read into memory.
      if (IsWriteRefused(opened.code)) {
        // The reason for a failed reading is not used: the code then goes on to the checks below,
        // where the file may still be moved aside.
        std::string unread;
        if (std::unique_ptr<PreferenceStore> copy = ReadIntoMemory(file, unread)) {
          log::Error("preferences file " + file.string() + " cannot be written (" + error +
                     "): playing on with its saved values, but nothing will be saved");
          return copy;
        }
      }
      std::error_code missing;
      // Moving aside is pointless on the second round or when there is no file, and wrong for an
      // error such as SQLITE_BUSY, where another process may be using a good store.
      if (attempt == 1 || !IsUnusableFile(opened.code) || !fs::exists(file, missing)) {
        problem = "cannot use " + file.string() + " (" + error + ")";
        break;
      }
      const fs::path aside = MoveAside(file, error);
      if (aside.empty()) {
        problem = "cannot use " + file.string() + " and " + error;
        break;
      }
      log::Error("preferences file " + file.string() + " is unreadable (" + opened.error +
                 "); moved it to " + aside.string() + " and started a fresh one");
    }
  }
  log::Error("preferences are kept in memory only and will not be saved: " + problem);
  auto store = OpenInMemory();
  // OpenInMemory leaves this false, so that Save succeeds on a store meant to live in memory but
  // returns false on this fallback.
  store->degraded_ = true;
  return store;
}

// Copies the rows into a new memory store over a read-only connection. It returns null when the
// file cannot be read, is damaged or has no fitting table.
std::unique_ptr<PreferenceStore> PreferenceStore::ReadIntoMemory(const fs::path& file,
                                                                std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = "it is not a file";
    return nullptr;
  }
  sqlite::Database source;
  std::string check;
  int code = source.OpenForReading(file.string(), false);
  // SQLite may put off reading the file until the first query, so a successful open proves little.
  // The check is that first query, and its failure also leads to the second way of opening.
  if (code == SQLITE_OK) code = source.QueryText("PRAGMA integrity_check", check);
  if (code != SQLITE_OK) {
    // Without the right to make its lock files, only an immutable reading is left.
    code = source.OpenForReading(file.string(), true);
    if (code == SQLITE_OK) code = source.QueryText("PRAGMA integrity_check", check);
  }
  if (code != SQLITE_OK || check != "ok") {
    error = code != SQLITE_OK ? source.ErrorMessage() : "it fails the integrity check: " + check;
    return nullptr;
  }
  sqlite::Statement rows;
  if (rows.Prepare(source, "SELECT key, type, value FROM prefs") != SQLITE_OK) {
    error = "it holds no preferences: " + source.ErrorMessage();
    return nullptr;
  }
  std::unique_ptr<PreferenceStore> store = OpenInMemory();
  // One transaction covers the whole copy, and the loop uses the upsert statement directly.
  if (!store->BeginWriting()) return nullptr;
  while ((code = rows.Step()) == SQLITE_ROW) {
    sqlite::Statement& upsert = store->upsert_;
    // Resets the statement at the end of each round, so it can be bound and run again for the next
    // row.
    sqlite::ResetOnExit reset(upsert);
    upsert.Bind(1, rows.ColumnText(0));
    upsert.Bind(2, rows.ColumnInt64(1));
    // Copying by the stored kind keeps the values as they were; a NaN, held as NULL, stays NULL.
    // Anything else is copied as text.
    switch (rows.ColumnType(2)) {
      case SQLITE_INTEGER: upsert.Bind(3, rows.ColumnInt64(2)); break;
      case SQLITE_FLOAT: upsert.Bind(3, rows.ColumnDouble(2)); break;
      case SQLITE_NULL: upsert.BindNull(3); break;
      default: upsert.Bind(3, rows.ColumnText(2)); break;
    }
    if (upsert.Step() != SQLITE_DONE) code = SQLITE_ERROR;
  }
  // Stepping ends with SQLITE_DONE after the last row. On any other code the partly filled copy is
  // dropped, not passed off as the full set.
  if (code != SQLITE_DONE) {
    error = "reading it failed: " + source.ErrorMessage();
    return nullptr;
  }
  store->Save();
  store->degraded_ = true;  // from here on, Save says that nothing reaches the disk
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  Opened opened = TryOpen(":memory:");
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(std::move(opened.db), {}));
  std::string error;
  // The check of the opening error comes first, so Prepare does not run on a connection that
  // failed to open.
  if (!opened.error.empty() || !store->Prepare(error)) {
    // SQLite without memory to spare: nothing sensible is left to do.
    log::Error("cannot create an in-memory preference store: " + opened.error + error);
    std::abort();
  }
  return store;
}

void PreferenceStore::Report(const char* action, int code) {
  log::Error(std::string("preferences: ") + action + " failed: " + sqlite3_errstr(code) + " (" +
             db_.ErrorMessage() + ")");
}

// The caller must already hold a ResetOnExit on select_ and keep it until it has read column 1. A
// key saved by SetInt gives false when asked for as a Float, even though its row exists.
bool PreferenceStore::Find(std::string_view key, ValueType type) {
  select_.Bind(1, key);
  const int code = select_.Step();
  if (code != SQLITE_ROW) {
    if (code != SQLITE_DONE) Report("reading a key", code);
    return false;
  }
  return select_.ColumnInt64(0) == static_cast<int64_t>(type);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) {
  sqlite::ResetOnExit reset(select_);
  if (!Find(key, ValueType::Int)) return fallback;
  const int64_t value = select_.ColumnInt64(1);
  // SQLite integers have 64 bits. A stored 3000000000 exceeds the largest 32-bit int, 2147483647,
  // so the fallback is returned, not a wrapped number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return fallback;
  }
  return static_cast<int>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) {
  sqlite::ResetOnExit reset(select_);
  if (!Find(key, ValueType::Float)) return fallback;
  // SQLite has no NaN: it is stored as NULL.
  if (select_.ColumnType(1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  // The value was widened from float to double when stored, so narrowing it again gives back the
  // same float.
  return static_cast<float>(select_.ColumnDouble(1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) {
  sqlite::ResetOnExit reset(select_);
  if (!Find(key, ValueType::String)) return std::string(fallback);
  return select_.ColumnText(1);
}

// A row of any type counts, so this can be true while a getter of another type returns its
// fallback.
bool PreferenceStore::HasKey(std::string_view key) {
  sqlite::ResetOnExit reset(select_);
  select_.Bind(1, key);
  return select_.Step() == SQLITE_ROW;
}

// Does nothing when a transaction is already open, so many changes share one commit. BEGIN
// IMMEDIATE takes the write lock at once: a rival writer is noticed here, before any row changes.
// On false the callers drop their change.
bool PreferenceStore::BeginWriting() {
  if (db_.inTransaction()) return true;
  sqlite::ResetOnExit reset(begin_);
  const int code = begin_.Step();
  if (code != SQLITE_DONE) {
    Report("starting a write", code);
    return false;
  }
  return true;
}

// The key and type are bound here, and bindValue must fill parameter 3. An existing row has its
// type replaced along with its value, so SetString on a key that held an Int makes it a String. A
// failure is logged but not returned to the caller.
void PreferenceStore::Write(std::string_view key, ValueType type,
                            const std::function<void(sqlite::Statement&)>& bindValue) {
  if (!BeginWriting()) return;
  sqlite::ResetOnExit reset(upsert_);
  upsert_.Bind(1, key);
  upsert_.Bind(2, static_cast<int64_t>(type));
  bindValue(upsert_);
  if (const int code = upsert_.Step(); code != SQLITE_DONE) Report("writing a key", code);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Write(key, ValueType::Int, [value](sqlite::Statement& s) { s.Bind(3, int64_t{value}); });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Write(key, ValueType::Float, [value](sqlite::Statement& s) {
    if (std::isnan(value)) {
      s.BindNull(3);
    } else {
      s.Bind(3, static_cast<double>(value));
    }
  });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(key, ValueType::String, [value](sqlite::Statement& s) { s.Bind(3, value); });
}

// Deleting a missing key is no error: the statement finishes with SQLITE_DONE having changed no
// row.
void PreferenceStore::DeleteKey(std::string_view key) {
  if (!BeginWriting()) return;
  sqlite::ResetOnExit reset(erase_);
  erase_.Bind(1, key);
  if (const int code = erase_.Step(); code != SQLITE_DONE) Report("deleting a key", code);
}

// The rows are gone for later reads at once, but the file keeps them until the commit. A process
// killed before then finds the old values again.
void PreferenceStore::DeleteAll() {
  if (!BeginWriting()) return;
  sqlite::ResetOnExit reset(eraseAll_);
  if (const int code = eraseAll_.Step(); code != SQLITE_DONE) Report("deleting every key", code);
}

// With no transaction open there is nothing to commit, and only the degraded flag decides the
// result. After a failed commit that leaves the transaction open, as when the file is busy, the
// changes are still pending and a later Save tries again.
bool PreferenceStore::Save() {
  if (db_.inTransaction()) {
    sqlite::ResetOnExit reset(commit_);
    if (const int code = commit_.Step(); code != SQLITE_DONE) {
      Report("saving", code);
      return false;
    }
  }
  return !degraded_;
}

}  // namespace engine
