/*
 * Passes typed reads and writes on to PlayerPrefs. The key's value type selects the overload, and
 * with it the matching int, float or string call; reads also hand over the caller's fallback.
 */
#include "game/core/stored_prefs.h"

#include "engine/prefs/player_prefs.h"

namespace game {

using engine::PlayerPrefs;

int StoredPrefs::Read(const StoredKey<int>& key, int missing) {
  return PlayerPrefs::GetInt(key.text, missing);
}
float StoredPrefs::Read(const StoredKey<float>& key, float missing) {
  return PlayerPrefs::GetFloat(key.text, missing);
}
std::string StoredPrefs::Read(const StoredKey<std::string>& key, const std::string& missing) {
  return PlayerPrefs::GetString(key.text, missing);
}

void StoredPrefs::Write(const StoredKey<int>& key, int value) { PlayerPrefs::SetInt(key.text, value); }
void StoredPrefs::Write(const StoredKey<float>& key, float value) {
  PlayerPrefs::SetFloat(key.text, value);
}
void StoredPrefs::Write(const StoredKey<std::string>& key, const std::string& value) {
  PlayerPrefs::SetString(key.text, value);
}

// Presence and deletion do not depend on the value type, so the header's templates pass only the
// key's text.
bool StoredPrefs::HasText(const std::string& key) { return PlayerPrefs::HasKey(key); }
void StoredPrefs::DeleteText(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void StoredPrefs::Save() { PlayerPrefs::Save(); }

}  // namespace game
