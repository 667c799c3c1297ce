// A new player's first round, played by the executable from a scripted input file: the main
// menu, PLAY, LEVEL 1 as the seeker through its two tutorial pages, both hiders caught, the
// victory screen's plain reward, and back on the main menu with LEVEL 2 armed and saved, the
// gold of the catches, the coins and the reward in the wallet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "program_run.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// Frames are the headless run's 1/60 s frames. LEVEL 1 (docs/level-format.md) spawns the player
// in the south-west corner facing north, with one hider at the east end of the south corridor
// and one in the east column: strafe east along the south corridor towards the first, back to
// the middle column, north to the middle corridor, east towards the second. Who makes the catches,
// the player or the level's own seeker, follows the hiders' flight; the round is won either way.
constexpr const char* kScript = R"(# the app-open advertisement closes by itself in headless runs
100 click 640 130
# the camera has flown to the player: the two tutorial pages, each closed by a click
300 click 640 360
330 click 640 360
360 axis Horizontal 1
700 axis Horizontal -1
733 axis Horizontal 0
733 axis Vertical 1
770 axis Vertical 0
770 axis Horizontal 1
830 axis Horizontal 0
830 axis Vertical -1
# the plain reward, "Just 50", once it has appeared below the multiplied one; the later clicks
# land on the main menu's PLAY, which opens the next level's role choice and stores nothing
1150 click 640 90
1250 click 640 90
1350 click 640 90
)";
constexpr int kFrames = 1450;
constexpr int kLevel1Hiders = 2;
constexpr int kLevel1Coins = 4;

TEST(Executable, ANewPlayerWinsTheFirstRoundAndArrivesOnTheSecondLevel) {
  TempDir data;
  const std::string script = data.Write("first_round.txt", kScript).string();
  const ProgramRun run = RunGame({"--headless", "--frames", std::to_string(kFrames), "--data-dir",
                                  data.path().string(), "--input", script});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, testing::Not(HasSubstr("[error]"))) << run.output;
  const size_t started = run.output.find("Level LEVEL 1, shown as level 1");
  const size_t won = run.output.find("Round over: WON");
  const size_t results = run.output.find("Result screen VictoryUI opens");
  ASSERT_NE(started, std::string::npos) << run.output;
  ASSERT_NE(won, std::string::npos) << "the round is not won: " << run.output;
  ASSERT_NE(results, std::string::npos) << run.output;
  EXPECT_LT(started, won);
  EXPECT_LT(won, results);

  engine::PlayerPrefs::Open(data.path());
  EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentLevel"), "LEVEL 2");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevelToShow"), 2);
  // The plain reward of 50, paid once, on top of what the round brought: 10 for each hider the
  // player caught and 1 for each coin picked up on the way.
  const int gold = engine::PlayerPrefs::GetInt("CurrentGoldCollected");
  EXPECT_GE(gold, 50);
  EXPECT_LE(gold, 50 + kLevel1Hiders * 10 + kLevel1Coins);
  engine::PlayerPrefs::Close();

  // The next start opens on the second level.
  const ProgramRun again = RunGame({"--headless", "--frames", "30", "--data-dir", data.path().string()});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_THAT(again.output, HasSubstr("Level LEVEL 2, shown as level 2"));
}

}  // namespace
}  // namespace e2e
