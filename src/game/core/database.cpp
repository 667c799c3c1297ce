/*
 * Moves the game record between GameManager and the preference store as one JSON text under a
 * single key. Saving writes the whole record; loading parses it back and gives nothing when there
 * is no usable text.
 */
#include "game/core/database.h"

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/stored_prefs.h"

namespace game {

void Database::SaveData() {
  GameManager* manager = GameManager::ExistingInstance();
  if (!manager || !manager->Data) {
    engine::log::Warning("Database.SaveData: no saved record is loaded; nothing is written");
    return;
  }
  StoredPrefs::Write(Keys::GameData, manager->Data->ToJson());
  StoredPrefs::Save();
}

std::optional<GameData> Database::LoadData() {
  if (!StoredPrefs::Has(Keys::GameData)) return std::nullopt;
  const std::string text = StoredPrefs::Read(Keys::GameData);
  std::string problem;
  if (std::optional<GameData> record = GameData::FromJson(text, &problem)) return record;
  const StoredKey<std::string> backup = Keys::UnreadableGameData(engine::DateTime::Now());
  // The copy is saved before returning, because GameManager then stores a fresh record under the
  // GameData key and overwrites the old text.
  StoredPrefs::Write(backup, text);
  StoredPrefs::Save();
  engine::log::Error("The saved game record cannot be read (" + problem +
                     "); its text is kept under \"" + backup.text +
                     "\" and a fresh record is started");
  return std::nullopt;
}

}  // namespace game
