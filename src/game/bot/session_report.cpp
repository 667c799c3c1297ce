/*
 * Formats a finished session's records in two ways: readable lines followed by totals, and a
 * single JSON object. Both take their win and loss figures from Count at the time of the call, so
 * they agree as long as the fields do not change in between. Bonus runs are kept apart from rounds
 * and do not add to the number of levels.
 */
#include "game/bot/session_report.h"

#include <cstdio>
#include <numeric>

#include <nlohmann/json.hpp>

namespace game::bot {

int SessionReport::Count(bool hider, bool won) const {
  int count = 0;
  // A round fits exactly one of the four role and result pairs, so the four counts add up to
  // levels().
  for (const RoundRecord& r : rounds) count += r.hider == hider && r.won == won ? 1 : 0;
  return count;
}

std::string SessionReport::Line(const RoundRecord& r) {
  char line[160];
  // snprintf cuts the line at 159 characters, so a very long level name costs the end of the line,
  // not memory.
  std::snprintf(line, sizeof line, "%s (shown %d) as %s: %s after %.1f s, round gold %d, reward %d",
                r.level.c_str(), r.shownLevel, r.hider ? "hider" : "seeker", r.won ? "won" : "lost",
                static_cast<double>(r.seconds), r.roundGold, r.reward);
  return line;
}

std::string SessionReport::BonusLine(int gold) { return "bonus level: gold " + std::to_string(gold); }

std::string SessionReport::Text() const {
  std::string text;
  for (const RoundRecord& r : rounds) text += Line(r) + "\n";
  for (int gold : bonusRuns) text += BonusLine(gold) + "\n";
  char totals[512];
  std::snprintf(totals, sizeof totals,
                "levels played: %d\n"
                "as hider: %d won, %d lost\n"
                "as seeker: %d won, %d lost\n"
                "gold: %d\n"
                "keys: %d\n"
                "time simulated: %.1f s (%d frames)\n"
                "wall time: %.2f s\n",
                levels(), Count(true, true), Count(true, false), Count(false, true), Count(false, false),
                gold, keys, simulatedSeconds, frames, wallSeconds);
  return text + totals;
}

std::string SessionReport::Json() const {
  // ordered_json keeps the keys in the order written here; the plain json type would sort them.
  const nlohmann::ordered_json json = {
      {"levels", levels()},
      {"wins_hider", Count(true, true)},
      {"losses_hider", Count(true, false)},
      {"wins_seeker", Count(false, true)},
      {"losses_seeker", Count(false, false)},
      {"gold", gold},
      {"keys", keys},
      {"simulated_s", simulatedSeconds},
      {"wall_s", wallSeconds},
      {"frames", frames},
      {"bonus_levels", bonusRuns.size()},
      {"bonus_gold", std::accumulate(bonusRuns.begin(), bonusRuns.end(), 0)},
  };
  return json.dump() + "\n";
}

}  // namespace game::bot
