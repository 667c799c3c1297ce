/*
 * Wraps SQLite's C calls in two move-only owners, one for a connection and one for a compiled
 * statement. A connection is opened first; statements are then prepared against it, bound,
 * stepped, read by column and reset for another run. Opening, preparing and stepping report
 * failure as SQLite result codes, and a destructor or move assignment releases the handle held
 * until then.
 */
#include "engine/prefs/sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace engine::sqlite {

Database::~Database() {
  Close();
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

// A failed open usually still leaves a handle in `db_`, which lets ErrorMessage describe the
// failure; the next open or Close releases it.
int Database::Open(const std::string& path) {
  Close();
  const int code =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return code;
  // Later calls return detailed codes whose low byte is the basic one: a unique violation gives
  // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
  sqlite3_extended_result_codes(db_, 1);
  // Another instance writing at the same moment is waited for, briefly.
  sqlite3_busy_timeout(db_, 2000);
  return SQLITE_OK;
}

int Database::OpenForReading(const std::string& path, bool immutable) {
  Close();
  // As a URI, so the file can be marked immutable; characters URIs give a meaning are escaped.
  std::string uri = "file:";
  // An escaped byte becomes a percent sign and two hex digits: '#' is 0x23, so "a#1.db" turns into
  // "file:a%231.db".
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
  const int code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (code != SQLITE_OK) return code;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  return SQLITE_OK;
}

void Database::Close() {
  if (db_) {
    // Every statement is finalised by its owner first; close_v2 copes if one is not.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

int Database::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

// A failed prepare leaves `result` untouched, while a failed step empties it. Finding no row
// counts as success.
int Database::QueryText(const char* sql, std::string& result) {
  Statement statement;
  const int prepared = statement.Prepare(*this, sql);
  if (prepared != SQLITE_OK) return prepared;
  const int step = statement.Step();
  result = step == SQLITE_ROW ? statement.ColumnText(0) : std::string();
  return step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_OK : step;
}

std::string Database::ErrorMessage() const {
  return db_ ? sqlite3_errmsg(db_) : "no database is open";
}

// SQLite turns autocommit off from BEGIN until COMMIT or ROLLBACK.
bool Database::inTransaction() const {
  return db_ && sqlite3_get_autocommit(db_) == 0;
}

bool Database::isReadOnly() const {
  return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

Statement::~Statement() {
  sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

int Statement::Prepare(const Database& db, const char* sql) {
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  return sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
}

void Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

void Statement::Bind(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
}

void Statement::BindNull(int index) {
  sqlite3_bind_null(statement_, index);
}

int Statement::Step() {
  return sqlite3_step(statement_);
}

void Statement::Reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset keeps bound values, so they are cleared separately; a parameter not bound again
  // reads as NULL.
  sqlite3_clear_bindings(statement_);
}

int Statement::ColumnType(int column) const {
  return sqlite3_column_type(statement_, column);
}

int64_t Statement::ColumnInt64(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double Statement::ColumnDouble(int column) const {
  return sqlite3_column_double(statement_, column);
}

std::string Statement::ColumnText(int column) const {
  // The text is fetched before its size because fetching may convert the value, and the count must
  // describe the converted form.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

}  // namespace engine::sqlite
