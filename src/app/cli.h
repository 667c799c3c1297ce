#pragma once
// The executable's command line: what a run was asked to do.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class PlayerRole { Any, Hider, Seeker };

struct AppOptions {
  bool help = false;
  bool headless = false;
  std::optional<int> frames;         // stop after this many frames; else run until quit
  std::optional<uint32_t> seed;      // engine Random seed; else fixed headless, clock-based in a window
  std::string dataDir;               // preference store folder; empty: the user's data directory
  std::string inputFile;             // scripted input
  std::string screenshotFile;        // written after the run (window runs only)
  std::string assetsDir;             // empty: the built-in data folder
  std::string sceneFile;             // empty: build index 0; else a scene file on disk
  std::optional<int> level;          // start at this level number ("--level 3" or "LEVEL 3")
  PlayerRole role = PlayerRole::Any;
  bool dev = false;                  // development shortcuts live
  bool bonus = false;                // developer start in the bonus level
  bool offline = false;              // outside services behave as unreachable
  bool listNotifications = false;    // print the pending local notifications and exit
  bool printEventLog = false;        // print the outside services' event log and exit
  bool bot = false;                  // the bot plays (src/game/bot)
  std::optional<int> levels;         // the bot's session ends after this many levels
  std::string summaryFile;           // the bot session's summary as JSON
  std::string recordFile;            // the bot session's input as a script
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);  // without argv[0]
std::string HelpText();

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace app
