#pragma once
// The template panels keep their own small economy in the saved record: the player's money and
// level (User.Money, User.Level). The game's own rounds never read it.
#include <string>

namespace game {

struct GameData;

// The saved record, or null before start-up has loaded it.
GameData* TemplateRecord();
// Adds to the record's money and saves it.
void TemplateAddMoney(int amount);
// One level up in the record, saved.
void TemplateAddLevel();
int TemplateLevel();
// "12,345": thousands grouped.
std::string FormatGold(long long amount);

}  // namespace game
