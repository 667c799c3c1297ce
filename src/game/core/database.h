#pragma once
// The saved record in the preference store.
#include <optional>

#include "game/core/game_data.h"

namespace game {

class Database {
 public:
  // Stores GameManager's record and makes it durable.
  static void SaveData();
  // The stored record, or nothing when there is none. A stored text that cannot be read is kept
  // under a backup key with the time it was found, the problem is logged, and nothing is
  // returned, so the game starts from a fresh record without losing the old text.
  static std::optional<GameData> LoadData();
};

}  // namespace game
