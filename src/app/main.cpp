// hideaway: reads the command line, prepares the engine and runs the game in a window or
// headless.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/bot_run.h"
#include "app/cli.h"
#include "app/headless.h"
#include "app/sounds.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/prefs/data_directory.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/command_line.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/validators.h"
#include "engine/services/event_log.h"
#include "engine/services/local_notifications.h"
#include "engine/services/remote_config_client.h"

#if __has_include("app/window_app.h")
#include "app/window_app.h"
#define HIDEAWAY_HAS_WINDOW 1
#else
#define HIDEAWAY_HAS_WINDOW 0
#endif

namespace {

// The values game code reads through engine::CommandLine.
std::map<std::string, std::string> CommandLineValues(const app::AppOptions& o) {
  std::map<std::string, std::string> values;
  if (o.headless) values["headless"] = "";
  if (o.frames) values["frames"] = std::to_string(*o.frames);
  if (o.seed) values["seed"] = std::to_string(*o.seed);
  if (!o.dataDir.empty()) values["data-dir"] = o.dataDir;
  if (o.level) values["level"] = std::to_string(*o.level);
  if (o.role == app::PlayerRole::Hider) values["role"] = "hider";
  if (o.role == app::PlayerRole::Seeker) values["role"] = "seeker";
  if (o.dev) values["dev"] = "";
  if (o.bonus) values["bonus"] = "";
  if (o.offline) values["offline"] = "";
  return values;
}

// Headless and scripted runs repeat exactly by default; a played game differs each time unless
// seeded.
uint32_t RunSeed(const app::AppOptions& o) {
  if (o.seed) return *o.seed;
  if (o.headless || !o.inputFile.empty()) return engine::Random::kDefaultSeed;
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Saved progress: --data-dir, else the user's data folder; saved and closed when the run ends.
// A store that cannot be used leaves the values in memory (the reason is logged) and the game
// still runs. The outside services keep their event log beside it, and the remote
// configuration's answers are read from the same folder.
class PreferencesSession {
 public:
  explicit PreferencesSession(const app::AppOptions& o) {
    const std::filesystem::path directory =
        o.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(o.dataDir);
    if (directory.empty()) {
      std::fprintf(stderr, "hideaway: no data folder (neither XDG_DATA_HOME nor HOME is set); "
                           "progress is not saved\n");
      engine::PlayerPrefs::OpenInMemory();
      engine::EventLog::OpenInMemory();
    } else {
      engine::PlayerPrefs::Open(directory);
      engine::EventLog::Open(directory);
      engine::RemoteConfigClient::SetServerFile(directory / engine::RemoteConfigClient::kServerFileName);
    }
  }
  ~PreferencesSession() {
    engine::EventLog::Close();
    engine::PlayerPrefs::Close();
  }
  PreferencesSession(const PreferencesSession&) = delete;
  PreferencesSession& operator=(const PreferencesSession&) = delete;
};

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "hideaway: %s\nRun \"hideaway --help\" for the options.\n", problem.c_str());
  return app::kExitUsage;
}

// Paths on the command line must name something that exists before the game starts.
std::string CheckPaths(const app::AppOptions& o) {
  std::error_code ec;
  if (!o.assetsDir.empty() && !std::filesystem::is_directory(o.assetsDir, ec)) {
    return "--assets: \"" + o.assetsDir + "\" is not a folder";
  }
  if (!o.sceneFile.empty() && !std::filesystem::is_regular_file(o.sceneFile, ec)) {
    return "--scene: \"" + o.sceneFile + "\" is not a file";
  }
  if (!o.inputFile.empty() && !std::filesystem::is_regular_file(o.inputFile, ec)) {
    return "--input: \"" + o.inputFile + "\" is not a file";
  }
  if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir, ec) &&
      !std::filesystem::is_directory(o.dataDir, ec)) {
    return "--data-dir: \"" + o.dataDir + "\" exists and is not a folder";
  }
  // Found out now, not after the whole run has been played.
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--screenshot", &o.screenshotFile}, {"--summary", &o.summaryFile}, {"--record", &o.recordFile}};
  for (const auto& [option, file] : outputs) {
    if (file->empty()) continue;
    const std::filesystem::path folder = std::filesystem::path(*file).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      return std::string(option) + ": the folder \"" + folder.string() + "\" does not exist";
    }
  }
  return {};
}

// Every data file the game may read, checked before anything starts: a broken level, prefab or
// controller found later would leave a blank screen. An empty text when all is well.
std::string CheckData() {
  const engine::LogLevel level = engine::log::level();
  engine::log::SetLevel(engine::LogLevel::Error);  // the checks' own notes are not the game's
  const engine::Validators::FolderReport report = engine::Validators::CheckFolder(engine::Assets::Root());
  engine::log::SetLevel(level);
  std::string text = report.error;
  for (const std::string& problem : report.problems) text += (text.empty() ? "" : "\n") + problem;
  return text;
}

int Run(const app::AppOptions& options, engine::World& world) {
  if (options.headless) return app::RunHeadless(options, world);
#if HIDEAWAY_HAS_WINDOW
  return app::RunWindowed(options, world);
#else
  std::fprintf(stderr, "hideaway: this build has no window; running a headless demo instead\n");
  return app::RunHeadless(options, world, 600);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) return UsageError(parsed.error);
  const app::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return app::kExitOk;
  }
  if (std::string problem = CheckPaths(options); !problem.empty()) return UsageError(problem);

  if (!options.assetsDir.empty()) engine::Assets::SetRoot(options.assetsDir);
  // Before anything the run depends on (the random numbers among it) is set up.
  if (std::string problems = CheckData(); !problems.empty()) {
    std::fprintf(stderr, "hideaway: the game cannot start with this data:\n%s\n", problems.c_str());
    return app::kExitFailure;
  }
  engine::CommandLine::Set(CommandLineValues(options));
  const uint32_t seed = RunSeed(options);
  engine::Random::InitState(seed);
  engine::Input::SetDevShortcuts(options.dev);
  const PreferencesSession preferences(options);  // outlives the world: OnDestroy may still save
  if (options.listNotifications) {
    std::fputs(engine::LocalNotifications::DescribePending().c_str(), stdout);
    return app::kExitOk;
  }
  if (options.printEventLog) {
    std::fputs(engine::EventLog::Describe().c_str(), stdout);
    return app::kExitOk;
  }
  engine::World world;
  if (!options.inputFile.empty()) {
    std::string problem;
    if (!engine::LoadScriptFile(options.inputFile, problem)) {
      std::fprintf(stderr, "hideaway: --input: %s\n", problem.c_str());
      return app::kExitFailure;
    }
  }

  if (std::string problems = app::LoadSounds(world); !problems.empty()) {
    std::fprintf(stderr, "hideaway: the game cannot start with these sounds:\n%s\n", problems.c_str());
    return app::kExitFailure;
  }

  std::string error;
  const bool loaded = options.sceneFile.empty()
                          ? engine::SceneManager::LoadSceneNow(0, &error)
                          : engine::SceneManager::LoadSceneFileNow(options.sceneFile, &error);
  if (!loaded) {
    std::fprintf(stderr, "hideaway: the game cannot start with this data:\n%s\n", error.c_str());
    return app::kExitFailure;
  }

  std::optional<app::BotRun> bot;
  if (options.bot) bot.emplace(options, world, seed);
  const int exitCode = Run(options, world);
  return bot ? bot->Finish(exitCode) : exitCode;
}
