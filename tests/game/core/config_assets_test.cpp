/*
 * Reads JSON configuration files into settings objects and checks both outcomes: the shipped files
 * load with no problem text, and a faulty file is named in the problem text and leaves the
 * settings as they were. The second test points the asset root at a temporary directory, writes
 * one small file after another there, and puts the old root back at the end.
 */
#include "game/core/config_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/assets.h"

namespace game {
namespace {

TEST(ConfigAssets, TheShippedFilesReadWithTheirValues) {
  QdGameSetting setting;
  ASSERT_EQ(LoadConfigAsset("config/game_setting.json", setting), "");
  EXPECT_FALSE(setting.PackageName.empty());
  EXPECT_FALSE(setting.RewardedAd.empty());
  EXPECT_FALSE(setting.AOAListIds.empty());
  GameConfig config;
  ASSERT_EQ(LoadConfigAsset("config/game_config.json", config), "");
  EXPECT_EQ(config.MaxOfflineRemindMinute, 720);
}

TEST(ConfigAssets, ABadFileIsRefusedNamingTheFileAndTheSetting) {
  const std::filesystem::path previous = engine::Assets::Root();
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("hideaway-config-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "config");
  engine::Assets::SetRoot(root);
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"MaxOfflineRemindMinute": 30})", ""},
      {R"({"MaxOfflineRemindMinute": "soon"})", "\"MaxOfflineRemindMinute\": expected an integer"},
      {R"({"MaxOfflineRemindMinute": -5})", "cannot be negative"},
      {R"({"MaxOfflineRemindMinutes": 30})", "unknown setting \"MaxOfflineRemindMinutes\""},
      {R"({"MaxOfflineRemindMinute": 30, "MaxOfflineRemindMinute": 40})", "duplicate"},
      {R"([30])", "expected an object"},
      {R"({"MaxOfflineRemindMinute": )", "line 1"},
  };
  for (const Case& c : cases) {
    std::ofstream(root / "config" / "tuning.json") << c.text;
    // A new object for each case, so the 720 expected after a refusal is the default and not a
    // value left by the case before.
    GameConfig config;
    const std::string problem = LoadConfigAsset("config/tuning.json", config);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.text;
      EXPECT_EQ(config.MaxOfflineRemindMinute, 30);
    } else {
      EXPECT_NE(problem.find("config/tuning.json: "), std::string::npos) << problem;
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " -> " << problem;
      EXPECT_EQ(config.MaxOfflineRemindMinute, 720) << "a refused file changes nothing";
    }
  }
  GameConfig config;
  EXPECT_NE(LoadConfigAsset("config/none.json", config).find("config/none.json"), std::string::npos);
  EXPECT_NE(LoadConfigAsset("../outside.json", config), "");
  // The root is shared by the whole process; left as it is, later tests would look for their
  // assets in a deleted directory. The checks above are EXPECTs, so a failed one still gets here.
  engine::Assets::SetRoot(previous);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace game
