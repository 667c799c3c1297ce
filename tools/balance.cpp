// hideaway-balance: how fair each level is. The bot plays each level from the main menu, once
// per seed and role (LEVEL 1 only as seeker and LEVEL 2 only as hider, as the game fixes them;
// every other level in both roles), and a table shows the rounds, the share won and the mean
// time of the gameplay countdown played until the result, and how many computer hiders were
// caged when it came (as hider, the seekers' work alone; as seeker, the bot's and theirs). Each round starts afresh, headless,
// with 1/60 s frames, so a table is the same every time for the same seeds.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/event_log.h"
#include "game/bot/bot.h"
#include "game/core/stored_keys.h"
#include "game/core/stored_prefs.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kFrameLimit = 60 * 60 * 5;  // a round that has no result in five minutes is stuck
constexpr int kSeekerOnlyLevel = 1;
constexpr int kHiderOnlyLevel = 2;

struct Options {
  int seeds = 5;
  int firstLevel = 1;
  int lastLevel = 0;  // 0: the last level file
};

struct Outcome {
  bool played = false;  // false: no result within the frame limit
  bool won = false;
  float seconds = 0.f;
  int hiders = 0;
  int caged = 0;
};

int LevelCount() {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::Path("levels"), ec)) {
    count += entry.path().extension() == ".level" ? 1 : 0;
  }
  return count;
}

// One round of `level` from the main menu, the bot picking `hider` where it may choose.
Outcome PlayRound(int level, bool hider, uint32_t seed) {
  engine::Statics::ResetAll();
  engine::PlayerPrefs::OpenInMemory();
  engine::EventLog::OpenInMemory();
  game::StoredPrefs::Write(game::Keys::CurrentLevel, "LEVEL " + std::to_string(level));
  game::StoredPrefs::Write(game::Keys::CurrentLevelToShow, level);
  engine::Random::InitState(seed);
  Outcome outcome;
  {
    engine::World world;
    std::string error;
    if (!engine::SceneManager::LoadSceneNow(0, &error)) {
      std::fprintf(stderr, "hideaway-balance: the game cannot start with this data:\n%s\n", error.c_str());
      std::exit(1);
    }
    game::bot::BotSettings settings;
    settings.seed = seed;
    settings.levels = 1;
    settings.hider = hider;
    settings.pauseRate = 0.0;
    settings.quitWhenDone = false;
    settings.screens.reviveRate = 0.0;  // a revive would measure the advertisement, not the level
    settings.screens.randomRoleRate = 0.0;
    game::bot::Bot bot(world, settings);
    for (int frame = 0; frame < kFrameLimit && !bot.done(); ++frame) world.Step(kFrameSeconds);
    const game::bot::SessionReport report = bot.Report();
    // A round in the other role (no advertisement to pay for the pick) does not count.
    if (!report.rounds.empty() && report.rounds.front().hider == hider) {
      outcome.played = true;
      outcome.won = report.rounds.front().won;
      outcome.seconds = report.rounds.front().seconds;
      outcome.hiders = report.rounds.front().hiders;
      outcome.caged = report.rounds.front().caged;
    }
  }
  engine::EventLog::Close();
  engine::PlayerPrefs::Close();
  return outcome;
}

bool ParseInt(const std::string& text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "hideaway-balance: %s\n"
               "Usage: hideaway-balance [--seeds N] [--level N | --levels FIRST-LAST]\n"
               "Plays every level N times per role with the bot and prints a table of the win\n"
               "rates and mean round times.\n",
               problem.c_str());
  return 2;
}

std::optional<Options> Parse(int argc, char** argv, std::string& problem) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) {
      problem = name == "--help" ? "" : name + " needs a value";
      return std::nullopt;
    }
    const std::string value = argv[++i];
    bool good = false;
    if (name == "--seeds") {
      good = ParseInt(value, o.seeds) && o.seeds >= 1;
    } else if (name == "--level") {
      good = ParseInt(value, o.firstLevel) && o.firstLevel >= 1;
      o.lastLevel = o.firstLevel;
    } else if (name == "--levels") {
      const size_t dash = value.find('-');
      good = dash != std::string::npos && ParseInt(value.substr(0, dash), o.firstLevel) &&
             ParseInt(value.substr(dash + 1), o.lastLevel) && o.firstLevel >= 1 && o.lastLevel >= o.firstLevel;
    } else {
      problem = "unknown option \"" + name + "\"";
      return std::nullopt;
    }
    if (!good) {
      problem = "bad value \"" + value + "\" for " + name;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  std::optional<Options> options = Parse(argc, argv, problem);
  if (!options) return Usage(problem.empty() ? "help" : problem);
  engine::log::SetLevel(engine::LogLevel::Error);  // a table, not the game's chatter
  const int levels = LevelCount();
  if (levels == 0) return Usage("no level files under " + engine::Assets::Path("levels").string());
  const int last = options->lastLevel == 0 ? levels : std::min(options->lastLevel, levels);

  std::printf("| level | role | rounds | win rate | mean round time | computer hiders caged at the end |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (int level = options->firstLevel; level <= last; ++level) {
    for (const bool hider : {false, true}) {
      if ((level == kSeekerOnlyLevel && hider) || (level == kHiderOnlyLevel && !hider)) continue;
      int rounds = 0, wins = 0, hiders = 0, caged = 0;
      float seconds = 0.f;
      for (int seed = 1; seed <= options->seeds; ++seed) {
        const Outcome o = PlayRound(level, hider, static_cast<uint32_t>(seed));
        if (!o.played) continue;
        ++rounds;
        wins += o.won ? 1 : 0;
        seconds += o.seconds;
        hiders = o.hiders;
        caged += o.caged;
      }
      std::printf("| LEVEL %d | %s | %d | %.0f%% | %.1f s | %.1f of %d |\n", level, hider ? "hider" : "seeker", rounds,
                  rounds ? 100.0 * wins / rounds : 0.0, rounds ? static_cast<double>(seconds) / rounds : 0.0,
                  rounds ? static_cast<double>(caged) / rounds : 0.0, hiders);
      std::fflush(stdout);
    }
  }
  return 0;
}
