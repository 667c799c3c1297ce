// Whole sessions played by the bot through the built executable, from the main menu through
// role choice, rounds and results, level after level: where they end in the stored progress,
// that their recorded input replays to the same progress, and that a session killed at any
// moment resumes from what it had stored.
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/player_prefs.h"
#include "program_run.h"

namespace {

using e2e::ProgramRun;
using e2e::RunGame;
using e2e::TempDir;

constexpr int kWrapAroundLevel = 6;  // after the last level the game goes on from "LEVEL 6"
constexpr int kMinGoldReward = 50;   // a won round pays this, or a multiple for an advertisement
constexpr int kFirstLevelShown = 1;

// A round as the session reported it.
struct Round {
  int level = 0;
  int shown = 0;
  bool hider = false;
  bool won = false;
  int roundGold = 0;
  int reward = 0;
};

std::vector<Round> RoundsOf(const std::string& output) {
  static const std::regex line(
      R"(LEVEL (\d+) \(shown (\d+)\) as (hider|seeker): (won|lost) after [0-9.]+ s, round gold (-?\d+), reward (-?\d+))");
  std::vector<Round> rounds;
  std::istringstream in(output);
  std::smatch m;
  for (std::string text; std::getline(in, text);) {
    if (!std::regex_match(text, m, line)) continue;
    rounds.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3] == "hider", m[4] == "won", std::stoi(m[5]),
                      std::stoi(m[6])});
  }
  return rounds;
}

// The gold the bonus levels of a session paid, as it reported them.
int BonusGoldOf(const std::string& output) {
  static const std::regex line(R"(bonus level: gold (-?\d+))");
  int gold = 0;
  for (auto m = std::sregex_iterator(output.begin(), output.end(), line); m != std::sregex_iterator(); ++m) {
    EXPECT_GE(std::stoi((*m)[1]), 0) << "a bonus level never costs gold";
    gold += std::stoi((*m)[1]);
  }
  return gold;
}

struct Progress {
  int level = 1;
  int shown = kFirstLevelShown;
  int gold = 0;
  int keys = 0;
  friend bool operator==(const Progress&, const Progress&) = default;
};

void PrintTo(const Progress& p, std::ostream* os) {
  *os << "LEVEL " << p.level << " shown " << p.shown << ", gold " << p.gold << ", keys " << p.keys;
}

// The progress stored in a data folder, read as the game reads it (nothing stored yet: the start).
Progress StoredProgress(const std::filesystem::path& dataDir) {
  EXPECT_TRUE(engine::PlayerPrefs::Open(dataDir)) << "the store opens after any stop";
  Progress p;
  const std::string level = engine::PlayerPrefs::GetString("CurrentLevel", "LEVEL 1");
  p.level = level.rfind("LEVEL ", 0) == 0 ? std::stoi(level.substr(6)) : 1;
  p.shown = engine::PlayerPrefs::GetInt("CurrentLevelToShow", kFirstLevelShown);
  if (p.shown == 0) p.shown = kFirstLevelShown;
  p.gold = engine::PlayerPrefs::GetInt("CurrentGoldCollected");
  p.keys = engine::PlayerPrefs::GetInt("numberOfKeysCollected");
  engine::PlayerPrefs::Close();
  return p;
}

int LevelCount() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(HIDEAWAY_ASSET_DIR) + "/levels")) {
    count += entry.path().extension() == ".level" ? 1 : 0;
  }
  return count;
}

// Where the rules take the progress after `round`; checks the round started where they said.
Progress Advance(const Progress& before, const Round& round, int levelCount) {
  EXPECT_EQ(round.level, before.level);
  EXPECT_EQ(round.shown, before.shown);
  if (round.won) {
    EXPECT_GE(round.reward, kMinGoldReward);
    EXPECT_EQ(round.reward % kMinGoldReward, 0) << "the plain reward or a multiple of it";
  } else {
    EXPECT_EQ(round.reward, 0) << "a lost round pays nothing";
  }
  EXPECT_GE(round.roundGold, 0);
  Progress after = before;
  after.gold += round.roundGold + round.reward;
  if (round.won) {
    after.level = before.level == levelCount ? kWrapAroundLevel : before.level + 1;
    after.shown = before.shown + 1;
  }
  return after;
}

std::vector<std::string> Session(const TempDir& data, int levels, int seed) {
  return {"--headless", "--bot", "--levels", std::to_string(levels), "--seed", std::to_string(seed),
          "--data-dir", (data.path() / "progress").string()};
}

TEST(BotSession, TwelveLevelsEndWithTheLevelAndGoldTheRulesGive) {
  TempDir data;
  const std::filesystem::path summary = data.path() / "summary.json";
  std::vector<std::string> arguments = Session(data, 12, 3);
  arguments.insert(arguments.end(), {"--summary", summary.string()});
  const ProgramRun run = RunGame(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<Round> rounds = RoundsOf(run.output);
  ASSERT_EQ(rounds.size(), 12u) << run.output;
  EXPECT_FALSE(rounds[0].hider) << "LEVEL 1 is played as seeker";
  Progress expected;
  int wins[2] = {0, 0}, losses[2] = {0, 0};
  for (const Round& round : rounds) {
    SCOPED_TRACE("LEVEL " + std::to_string(round.level) + " shown " + std::to_string(round.shown));
    if (round.level == 2) {
      EXPECT_TRUE(round.hider) << "LEVEL 2 is played as hider";
    }
    expected = Advance(expected, round, LevelCount());
    (round.won ? wins : losses)[round.hider ? 1 : 0]++;
  }
  const Progress stored = StoredProgress(data.path() / "progress");
  EXPECT_EQ(stored.level, expected.level);
  EXPECT_EQ(stored.shown, expected.shown);
  // The rounds' gold, and what the bonus level after the fifth won level paid.
  const int bonusGold = BonusGoldOf(run.output);
  EXPECT_EQ(stored.gold, expected.gold + bonusGold);

  std::ifstream file(summary);
  const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
  ASSERT_TRUE(json.is_object()) << "the summary is one JSON object";
  EXPECT_EQ(json.value("levels", -1), 12);
  EXPECT_EQ(json.value("wins_hider", -1), wins[1]);
  EXPECT_EQ(json.value("losses_hider", -1), losses[1]);
  EXPECT_EQ(json.value("wins_seeker", -1), wins[0]);
  EXPECT_EQ(json.value("losses_seeker", -1), losses[0]);
  EXPECT_EQ(json.value("gold", -1), stored.gold) << "a fresh start: all the gold is the session's";
  EXPECT_EQ(json.value("keys", -1), stored.keys);
  EXPECT_EQ(json.value("bonus_gold", -1), bonusGold);
  EXPECT_GT(json.value("simulated_s", 0.0), 12 * 16.0) << "no level is over before its countdowns";
  EXPECT_GT(json.value("wall_s", 0.0), 0.0);
}

TEST(BotSession, ARecordedSessionReplaysToTheSameStoredProgress) {
  TempDir data;
  const std::filesystem::path record = data.path() / "session.txt";
  std::vector<std::string> arguments = Session(data, 3, 11);
  arguments.insert(arguments.end(), {"--record", record.string()});
  const ProgramRun played = RunGame(arguments);
  ASSERT_EQ(played.exitCode, 0) << played.output;
  ASSERT_EQ(RoundsOf(played.output).size(), 3u) << played.output;

  // The record names the frames to replay in its header, and holds clicks and stick moves.
  std::ifstream file(record);
  const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::smatch frames;
  ASSERT_TRUE(std::regex_search(script, frames, std::regex(R"(--frames (\d+))"))) << script.substr(0, 300);
  EXPECT_THAT(script, testing::HasSubstr(" click "));
  EXPECT_THAT(script, testing::HasSubstr(" axis Vertical "));

  const ProgramRun replayed = RunGame({"--headless", "--seed", "11", "--frames", frames[1], "--input",
                                       record.string(), "--data-dir", (data.path() / "replay").string()});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  const Progress original = StoredProgress(data.path() / "progress");
  EXPECT_EQ(StoredProgress(data.path() / "replay"), original);
  EXPECT_GT(original.shown, kFirstLevelShown) << "the session got somewhere to replay";
}

TEST(BotSession, ASessionKilledAtAnyMomentResumesFromItsStoredProgressWithNothingLost) {
  TempDir data;
  // Any moment: from the menu before the first round to the middle of a later one.
  std::random_device entropy;
  const double seconds = std::uniform_real_distribution<double>(1.5, 12.0)(entropy);
  SCOPED_TRACE("killed after " + std::to_string(seconds) + " s");
  bool killed = false;
  const ProgramRun cut = e2e::RunGameKilledAfter(Session(data, 50, 17), seconds, killed);
  ASSERT_TRUE(killed) << "50 levels take longer than that: " << cut.output;

  // Every round it told of before it died is in the store; the kill may have come between a
  // round's payment and its line, so the store may be one round further.
  const Progress stored = StoredProgress(data.path() / "progress");
  Progress told;
  for (const Round& round : RoundsOf(cut.output)) told = Advance(told, round, LevelCount());
  told.gold += BonusGoldOf(cut.output);
  EXPECT_GE(stored.shown, told.shown);
  EXPECT_LE(stored.shown, told.shown + 1);
  EXPECT_GE(stored.gold, told.gold);
  if (stored.shown == told.shown) {
    EXPECT_EQ(stored.level, told.level);
  }

  // The next start goes on from there, and its round is added to it.
  const ProgramRun resumed = RunGame(Session(data, 1, 18));
  ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
  const std::vector<Round> rounds = RoundsOf(resumed.output);
  ASSERT_EQ(rounds.size(), 1u) << resumed.output;
  Progress expected = Advance(stored, rounds[0], LevelCount());
  expected.gold += BonusGoldOf(resumed.output);
  EXPECT_EQ(StoredProgress(data.path() / "progress"), expected);
}

}  // namespace
