/*
 * Gives the template panels the money and level in the saved record; both adders save at once and
 * do nothing while no record is loaded.
 */
#include "game/ui/template_economy.h"

#include "game/core/database.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"

namespace game {

GameData* TemplateRecord() {
  GameManager* manager = GameManager::ExistingInstance();
  return manager && manager->Data ? &*manager->Data : nullptr;
}

void TemplateAddMoney(int amount) {
  if (GameData* record = TemplateRecord()) {
    record->User.Money += amount;
    Database::SaveData();
  }
}

void TemplateAddLevel() {
  if (GameData* record = TemplateRecord()) {
    ++record->User.Level;
    Database::SaveData();
  }
}

int TemplateLevel() {
  const GameData* record = TemplateRecord();
  return record ? record->User.Level : 1;
}

std::string FormatGold(long long amount) {
  std::string digits = std::to_string(amount < 0 ? -amount : amount);
  // Works from the right so earlier positions stay valid: 1234567 gets commas at 4 and then 1,
  // giving 1,234,567, while 123 gets none.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return amount < 0 ? "-" + digits : digits;
}

}  // namespace game
