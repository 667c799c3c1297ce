#pragma once
// The persistent key/value store: one SQLite table in WAL mode. Writes go into one open
// transaction that Save commits, so Save is the point of durability: a process killed at any
// moment leaves the file intact, holding everything saved before it, and nothing half-written.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/sqlite.h"

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // The store in `directory` (created if missing). A file that cannot be read is moved aside
  // under a timestamped name and a fresh one is started; a sound file that cannot be written
  // has its values read into memory; when no file can be used at all, the values live in
  // memory only. Either way the reason is logged once and the store works.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& directory);
  // A store that lives in memory and ends with the process, for tests.
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  // Commits what was not saved yet (a quit without Save keeps the values).
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The file, or empty when the values live in memory.
  const std::filesystem::path& file() const { return file_; }
  // Asked for a file but had to fall back to memory (with the file's values when it could be
  // read but not written).
  bool degraded() const { return degraded_; }

  // Each Get returns `fallback` when the key is missing or holds another type.
  int GetInt(std::string_view key, int fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0.f);
  std::string GetString(std::string_view key, std::string_view fallback = "");
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Makes every change so far durable. False (and logged) when it could not, or when the values
  // only live in memory because the file could not be used.
  bool Save();

 private:
  enum class ValueType { Int = 0, Float = 1, String = 2 };
  struct Opened;

  PreferenceStore(sqlite::Database db, std::filesystem::path file);
  // Opens one file and checks it is a store we can read and write; an error text when not.
  static Opened TryOpen(const std::string& path);
  // The values of a sound store file, read without writing to it, in a store in memory.
  static std::unique_ptr<PreferenceStore> ReadIntoMemory(const std::filesystem::path& file,
                                                         std::string& error);
  static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);
  bool Prepare(std::string& error);

  // Leaves the select statement on the key's row; false when there is none of that type.
  bool Find(std::string_view key, ValueType type);
  void Write(std::string_view key, ValueType type,
             const std::function<void(sqlite::Statement&)>& bindValue);
  bool BeginWriting();
  void Report(const char* action, int code);

  sqlite::Database db_;
  sqlite::Statement select_, upsert_, erase_, eraseAll_, begin_, commit_;
  std::filesystem::path file_;
  bool degraded_ = false;
};

}  // namespace engine
