#pragma once
// What a bot session did: its rounds one by one and the totals, as text for a person and as one
// JSON object for programs.
#include <string>
#include <vector>

namespace game::bot {

struct RoundRecord {
  std::string level;     // "LEVEL 3"
  int shownLevel = 0;    // the number the menu showed
  bool hider = false;
  bool won = false;
  float seconds = 0.f;   // of the gameplay countdown played, until the result
  int roundGold = 0;     // gold gained during the round (coins, catches, releases, knock-outs)
  int reward = 0;        // gold the result screen paid
  int hiders = 0;        // computer hiders of the level
  int caged = 0;         // of them, caged when the result came
};

struct SessionReport {
  std::vector<RoundRecord> rounds;
  std::vector<int> bonusRuns;  // the gold each bonus level paid
  int gold = 0;          // gained in the session: the wallet at the end less at the start
  int keys = 0;          // keys held at the end
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;
  int frames = 0;

  int levels() const { return static_cast<int>(rounds.size()); }
  int Count(bool hider, bool won) const;

  // One line per round, then the totals.
  std::string Text() const;
  // {"levels":..,"wins_hider":..,"losses_hider":..,"wins_seeker":..,"losses_seeker":..,
  //  "gold":..,"keys":..,"simulated_s":..,"wall_s":..,"frames":..,"bonus_levels":..,
  //  "bonus_gold":..}
  std::string Json() const;
  // The line a round, or a bonus level, adds to the text.
  static std::string Line(const RoundRecord& round);
  static std::string BonusLine(int gold);
};

}  // namespace game::bot
