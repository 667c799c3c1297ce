#pragma once
// The game's preference store, one per process: integers, floats and strings by key.
//   PlayerPrefs::Open(dataDir);            // at start-up (--data-dir, else DefaultDataDirectory())
//   PlayerPrefs::SetInt("CurrentLevelToShow", 3);
//   PlayerPrefs::Save();                   // durable from here on
// Used before Open, it keeps its values in memory (and warns once), so nothing that forgot to
// open the store writes into the user's real one.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  // Opens the store in `directory`, saving and closing the one open before. False when the file
  // could not be used and the values live in memory only (the reason is logged).
  static bool Open(const std::filesystem::path& directory);
  // A fresh, empty store in memory (tests).
  static void OpenInMemory();
  // Saves and closes; the next use starts an in-memory store.
  static void Close();
  // The open store's file; empty when in memory or closed.
  static std::filesystem::path file();

  // Each Get returns `defaultValue` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Flushes every change to disk. False (and logged) when that failed or there is no file.
  static bool Save();
};

}  // namespace engine
