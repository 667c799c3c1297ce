/*
 * Parses small text mazes and compares the placement problems reported for them with the expected
 * message. Each case goes through Problems, which puts a fixed header before the grid, parses it
 * and joins what CheckPlacement returns. Cases with a fault sit beside near variants without one,
 * which marks where each rule begins.
 */
#include "game/levels/level_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Every problem of a grid with the usual header, joined by new lines.
std::string Problems(const std::string& grid) {
  std::vector<std::string> problems;
  const std::optional<LevelLayout> layout =
      ParseLevelLayout("name LEVEL 3\ntheme 0\ngrid\n" + grid, "levels/t.level", problems);
  // A grid that does not parse fails here with the first parse problem. The marker returned next
  // keeps it from passing as a grid without problems, since that gives an empty text.
  EXPECT_TRUE(layout) << (problems.empty() ? "" : problems[0]);
  if (!layout) return "(does not parse)";
  std::string text;
  for (const std::string& problem : CheckPlacement(*layout)) text += (text.empty() ? "" : "\n") + problem;
  return text;
}

// Pairs differ in one point. The hider in column 5 is three cells from the spawn in both corridor
// cases, but only the fork in column 4 makes it acceptable. Across a wall, two rows and two
// columns off still counts as within 2 cells. For the slide in column 5, the "3 more cells" are
// columns 6 to 8 behind it.
TEST(LevelPlacement, RefusesWhatBlocksAStartOrCutsTheMazeAndNamesTheCell) {
  struct Case {
    const char* name;
    std::string grid;
    std::string problem;  // a part of the only problem; empty: none
  };
  // The grid's first row is line 4 of the file.
  const std::vector<Case> cases = {
      {"characters well away", "#########\n#S.....H#\n#.#####.#\n#.......#\n#.....E.#\n#########\n", ""},
      {"a hider two cells off, across a wall", "#########\n#S......#\n###.###.#\n#..H..E.#\n#########\n",
       "line 7: column 4: 'H' stands within 2 cells of the spawn point"},
      {"a seeker beside the spawn", "#########\n#SE....H#\n#.#####.#\n#.......#\n#########\n",
       "line 5: column 3: 'E' stands within 2 cells"},
      {"a hider in the start corridor", "###########\n#S..H.....#\n#####.###.#\n#.......E.#\n###########\n",
       "line 5: column 5: 'H' stands in the spawn point's only way out"},
      {"a hider just past the first fork", "##########\n#S..H....#\n###.####.#\n#...E....#\n##########\n", ""},
      {"teleporters one cell apart", "##########\n#S.....TH#\n#.#####T.#\n#.....E..#\n##########\n",
       "line 5: column 8: this teleporter and its partner (line 6, column 8) are 1.0 cells apart"},
      {"a slide against the only way", "#########\n#S..<..H#\n#.#######\n#.....E.#\n#########\n",
       "line 5: column 5: '<' cannot be walked to from the spawn point: a slide or slippery floor turns the "
       "player back on the way (and 3 more cells)"},
      {"a slippery floor along its push", "#########\n#S..=..H#\n#.#######\n#.....E.#\n#########\n",
       "line 5: column 5: '=' cannot be walked to"},
      {"a slippery floor across a corridor", "#########\n#S..|..H#\n#.#######\n#.....E.#\n#########\n", ""},
      {"a slide into a dead end", "#########\n#S...>.H#\n#.#######\n#.....E.#\n#########\n",
       "line 5: column 6: '>' can be walked to but not back from"},
      {"a slide on a loop", "##########\n#S.....>.#\n#.######.#\n#...E..H.#\n##########\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problems = Problems(c.grid);
    if (c.problem.empty()) {
      EXPECT_EQ(problems, "");
    } else {
      EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
      // Problems are joined by new lines, so a text without one holds a single problem. A grid
      // that breaks a second rule by accident fails here.
      EXPECT_EQ(problems.find('\n'), std::string::npos) << "one problem only: " << problems;
    }
  }
}

}  // namespace
}  // namespace game
