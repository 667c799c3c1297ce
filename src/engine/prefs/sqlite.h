#pragma once
// A thin owner of SQLite connections and prepared statements. Values only ever reach SQL
// through bound parameters.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (creating) a file, or ":memory:". Returns the SQLite result code.
  int Open(const std::string& path);
  // Opens an existing file for reading only. `immutable` also reads it without locks or a
  // write-ahead log, for a file in a folder where not even those can be made.
  int OpenForReading(const std::string& path, bool immutable);
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  sqlite3* get() const { return db_; }

  // Runs statements without parameters. Returns the SQLite result code.
  int Execute(const char* sql);
  // The first column of the first row of a query without parameters ("" when none).
  int QueryText(const char* sql, std::string& result);
  std::string ErrorMessage() const;
  bool inTransaction() const;
  bool isReadOnly() const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Returns the SQLite result code; the statement is usable when it is SQLITE_OK.
  int Prepare(const Database& db, const char* sql);
  bool isPrepared() const { return statement_ != nullptr; }

  // Parameters count from 1.
  void Bind(int index, std::string_view text);
  void Bind(int index, int64_t value);
  void Bind(int index, double value);
  void BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ready for the next use: bindings cleared.
  void Reset();

  int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL...
  int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Resets a statement when leaving the scope, so no statement holds a read open.
class ResetOnExit {
 public:
  explicit ResetOnExit(Statement& statement) : statement_(statement) {}
  ~ResetOnExit() { statement_.Reset(); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  Statement& statement_;
};

}  // namespace engine::sqlite
