// The executable with one broken file in a copy of the shipped data: whatever the kind of file,
// the start stops with exit 1 and a message naming the file and what is wrong, instead of a game
// on a blank screen.
#include <filesystem>
#include <cctype>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::ProgramRun;
using e2e::RunGame;
using e2e::TempDir;
using testing::HasSubstr;

constexpr const char* kLevelHeader = "name LEVEL 1\ntheme 0\ngrid\n";

struct BrokenFile {
  const char* what;
  // Also looked for in the output, followed by a colon and a space, so it must be spelled as the
  // program prints it.
  const char* file;  // relative to the data folder
  // Writes the broken file (or breaks it otherwise) in the copy at `data`.
  std::function<void(const TempDir& data)> breakIt;
  // Left empty where only the file's name is checked, since every output contains the empty
  // string.
  const char* message;  // what the start must say besides the file's name
};

// The returned function runs later, inside the test, so it keeps its own copy of the text. It
// keeps only the pointer to the file name, which therefore has to be a literal or something else
// that lives as long.
std::function<void(const TempDir&)> Replace(const char* file, std::string text) {
  return [file, text](const TempDir& data) { data.Write(file, text); };
}

class BrokenData : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenData, StopsTheStartNamingTheFile) {
  const BrokenFile& c = GetParam();
  // Progress gets a folder of its own, so nothing the run stores lands among the data files.
  TempDir data, progress;
  // Each case breaks a fresh copy, so the shipped data stays whole and no case sees another's
  // damage.
  fs::copy(HIDEAWAY_ASSET_DIR, data.path(), fs::copy_options::recursive);
  c.breakIt(data);
  // The frame limit ends the run if the broken file is accepted after all; the exit code check
  // then fails instead of the test hanging.
  const ProgramRun run = RunGame({"--headless", "--frames", "600", "--assets", data.path().string(),
                                  "--data-dir", progress.path().string()});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("cannot start"));
  EXPECT_THAT(run.output, HasSubstr(std::string(c.file) + ": "));
  EXPECT_THAT(run.output, HasSubstr(c.message));
}

// A closed room whose rows are all 70 wide: the middle one is 2 + 65 + 3 characters. With one
// spawn point and an unbroken floor, only the width breaks a rule, being over 64.
const std::string kOversized = [] {
  const std::string wall(70, '#');
  return std::string(kLevelHeader) + wall + "\n#S" + std::string(65, '.') + "EH#\n" + wall + "\n";
}();

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfFile, BrokenData,
    testing::Values(
        BrokenFile{"level: garbage", "levels/level01.level", Replace("levels/level01.level", "\x01\x02 garbage\n"),
                   "line 1: unknown setting"},
        BrokenFile{"level: empty", "levels/level01.level", Replace("levels/level01.level", ""),
                   "no \"grid\" line"},
        BrokenFile{"level: no grid", "levels/level01.level", Replace("levels/level01.level", "name LEVEL 1\ntheme 0\n"),
                   "no \"grid\" line"},
        BrokenFile{"level: no spawn point", "levels/level01.level",
                   Replace("levels/level01.level", std::string(kLevelHeader) + "#####\n#.EH#\n#####\n"),
                   "line 4: expected exactly one spawn point 'S', found 0"},
        BrokenFile{"level: a character out of reach", "levels/level01.level",
                   Replace("levels/level01.level", std::string(kLevelHeader) + "#######\n#SE#.H#\n#######\n"),
                   "line 5: column 6: 'H' cannot be reached from the spawn point"},
        BrokenFile{"level: oversized grid", "levels/level01.level", Replace("levels/level01.level", kOversized),
                   "line 4: the grid is 70 x 3 cells; it must be 3 to 64 each way"},
        BrokenFile{"level: missing", "levels/level01.level",
                   [](const TempDir& data) { fs::remove(data.path() / "levels/level01.level"); }, ""},
        BrokenFile{"level: a folder in its place", "levels/level01.level",
                   [](const TempDir& data) {
                     // The file has to go first, because a directory can't be created under a name
                     // a file still holds.
                     fs::remove(data.path() / "levels/level01.level");
                     fs::create_directories(data.path() / "levels/level01.level");
                   },
                   ""},
        BrokenFile{"prefab: unknown component", "prefabs/levels/coin.json",
                   Replace("prefabs/levels/coin.json", R"({ "name": "Coin", "components": [ { "type": "Nope" } ] })"),
                   "/Coin: unknown component type \"Nope\""},
        BrokenFile{"prefab: patch index beyond an int", "prefabs/levels/coin.json",
                   Replace("prefabs/levels/coin.json", R"({ "name": "Coin", "children": [ { "prefab": "prefabs/levels/key.json",
                             "components": [ { "type": "SphereCollider", "index": 4294967295 } ] } ] })"),
                   "/Coin/"},
        BrokenFile{"prefab: nested a million deep", "prefabs/levels/coin.json",
                   Replace("prefabs/levels/coin.json", std::string(1'000'000, '[') + std::string(1'000'000, ']')),
                   "nested deeper than 1024 levels"},
        BrokenFile{"animation controller", "anim/seeker.json", Replace("anim/seeker.json", "{ \"default\": "), "parse error at line 1, column 14"},
        BrokenFile{"configuration: an integer beyond an int", "config/game_config.json",
                   Replace("config/game_config.json", R"({ "MaxOfflineRemindMinute": 18446744073709551615 })"),
                   "MaxOfflineRemindMinute"},
        BrokenFile{"scene", "scenes/Bonus.json", Replace("scenes/Bonus.json", "{ \"objects\": [ { \"name\": 1 } ] }"),
                   "/"},
        BrokenFile{"sound recipes", "audio/effects.json", Replace("audio/effects.json", "{ \"clips\": 3 }"), ""}),
    [](const testing::TestParamInfo<BrokenFile>& info) {
      // Test names may hold only letters, digits and underscores, so "level: no grid" becomes
      // "level__no_grid". Names must also be unique, so two cases can't differ in punctuation
      // alone.
      std::string name;
      // The cast keeps a negative char out of isalnum, whose behaviour is undefined for such
      // values.
      for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
