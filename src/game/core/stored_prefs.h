#pragma once
// Reads and writes the preference store through the key catalogue, so the value type always
// matches the key.
#include <string>

#include "game/core/stored_keys.h"

namespace game {

class StoredPrefs {
 public:
  static int Read(const StoredKey<int>& key, int missing = 0);
  static float Read(const StoredKey<float>& key, float missing = 0.f);
  static std::string Read(const StoredKey<std::string>& key, const std::string& missing = {});

  static void Write(const StoredKey<int>& key, int value);
  static void Write(const StoredKey<float>& key, float value);
  static void Write(const StoredKey<std::string>& key, const std::string& value);

  template <class T>
  static bool Has(const StoredKey<T>& key) {
    return HasText(key.text);
  }
  template <class T>
  static void Delete(const StoredKey<T>& key) {
    DeleteText(key.text);
  }
  // Makes everything written so far durable.
  static void Save();

 private:
  static bool HasText(const std::string& key);
  static void DeleteText(const std::string& key);
};

}  // namespace game
