/*
 * Connects a bot to the world and turns its session into console output, files and an exit code.
 * The constructor installs callbacks that print while the caller runs the world, and Finish then
 * takes one report from the bot for everything written at the end.
 */
#include "app/bot_run.h"

#include <cstdio>
#include <fstream>
#include <limits>

#include "game/bot/bot.h"

namespace app {
namespace {

constexpr int kHeadlessLevels = 1;

// The stream is tested only after close, because buffered text may reach the disk that late and a
// full disk would otherwise go unnoticed. A failed open also ends up here, as the stream stays in
// its failed state.
bool WriteFile(const std::string& path, const std::string& text, const char* option) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "hideaway: %s: cannot write \"%s\"\n", option, path.c_str());
  return false;
}

}  // namespace

// The options are kept by reference and read again in Finish, so they must outlive this object.
BotRun::BotRun(const AppOptions& options, engine::World& world, uint32_t seed)
    : options_(options), seed_(seed) {
  game::bot::BotSettings settings;
  settings.seed = seed;
  // Headless a session has an end; in a window the bot plays on until the window closes.
  settings.levels = options.levels.value_or(options.headless ? kHeadlessLevels : std::numeric_limits<int>::max());
  bot_ = std::make_unique<game::bot::Bot>(world, settings);
  bot_->onRound = [](const game::bot::RoundRecord& round) {
    std::printf("%s\n", game::bot::SessionReport::Line(round).c_str());
    std::fflush(stdout);  // a session stopped at any moment has told what it finished
  };
  bot_->onBonus = [](int gold) {
    std::printf("%s\n", game::bot::SessionReport::BonusLine(gold).c_str());
    std::fflush(stdout);
  };
}

// Defined here, where Bot is a complete type; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
BotRun::~BotRun() = default;

int BotRun::Finish(int exitCode) {
  const game::bot::SessionReport report = bot_->Report();
  const std::string text = report.Text();
  // Leaves out whatever the report puts before this label. The label has to be in the text, since
  // substr throws when given npos.
  std::fputs(text.substr(text.find("levels played:")).c_str(), stdout);
  bool written = true;
  if (!options_.summaryFile.empty()) written &= WriteFile(options_.summaryFile, report.Json(), "--summary");
  if (!options_.recordFile.empty()) {
    const std::string header = "# The input of a bot session of " + std::to_string(report.levels()) +
                               " levels, seed " + std::to_string(seed_) + ". Replay it with a fresh data folder:\n" +
                               "# hideaway --headless --seed " + std::to_string(seed_) + " --frames " +
                               std::to_string(report.frames) + " --input FILE\n";
    written &= WriteFile(options_.recordFile, header + bot_->script(), "--record");
  }
  // A failed write turns only a successful exit code into a failure; any other code passes through
  // unchanged.
  return written || exitCode != kExitOk ? exitCode : kExitFailure;
}

}  // namespace app
