/*
 * Parses level texts written in the tests and compares either the layout that comes out or the
 * problems reported. Level joins a header and a grid around the "grid" line, and most cases change
 * one of the two shared halves. Expected line numbers count from the first header line, so the
 * length of the header decides them. The last test leaves parsing aside and goes through the table
 * of symbols that a grid may use.
 */
#include "game/levels/level_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

std::string Level(const std::string& header, const std::string& grid) {
  return header + "grid\n" + grid;
}

const std::string kHeader = "// a comment\nname LEVEL 3\ntheme 2\n";
const std::string kGrid =
    "#######\n"
    "#S..cH#\n"
    "#.#.#.#\n"
    "#..~.E#\n"
    "#######\n";

TEST(LevelLayout, AGoodLevelReadsWithItsHeaderAndGrid) {
  std::vector<std::string> problems;
  const std::optional<LevelLayout> layout =
      ParseLevelLayout(Level(kHeader + "cell 3\nwallHeight 4\nfog on\n", kGrid), "levels/a.level", problems);
  ASSERT_TRUE(layout) << (problems.empty() ? "" : problems[0]);
  EXPECT_EQ(layout->name, "LEVEL 3");
  EXPECT_EQ(layout->theme, 2);
  EXPECT_FLOAT_EQ(layout->cellSize, 3.f);
  EXPECT_FLOAT_EQ(layout->wallHeight, 4.f);
  EXPECT_TRUE(layout->fog);
  EXPECT_EQ(layout->width(), 7);
  EXPECT_EQ(layout->height(), 5);
  // Row and column count from 0 here, while the columns in problem messages count from 1: this
  // same cell would be reported as column 6.
  EXPECT_EQ(layout->at(1, 5), 'H');
  // Windows line ends and indented rows read the same.
  std::string crlf = Level(kHeader, "  #######\r\n  #S..cH#\r\n  #.#.#.#\r\n  #..~.E#\r\n  #######\r\n");
  ASSERT_TRUE(ParseLevelLayout(crlf, "levels/b.level", problems));
  // The list is shared by both parses, so this also shows that the first one reported nothing.
  EXPECT_TRUE(problems.empty());
}

TEST(LevelLayout, AComponentLineCarriesEditorValuesForThatComponent) {
  std::vector<std::string> problems;
  const std::optional<LevelLayout> layout = ParseLevelLayout(
      Level(kHeader + "Enemy chaseTime 4.5\nNavMeshAgent speed 3 autoBraking false\n", kGrid),
      "levels/a.level", problems);
  ASSERT_TRUE(layout) << (problems.empty() ? "" : problems[0]);
  ASSERT_EQ(layout->componentValues.size(), 2u);
  EXPECT_EQ(layout->componentValues[0].type, "Enemy");
  // Values are kept as doubles whatever the field's type, so false arrives as 0. Lines and fields
  // keep the order of the text.
  EXPECT_EQ(layout->componentValues[0].fields,
            (std::vector<std::pair<std::string, double>>{{"chaseTime", 4.5}}));
  EXPECT_EQ(layout->componentValues[1].type, "NavMeshAgent");
  EXPECT_EQ(layout->componentValues[1].fields,
            (std::vector<std::pair<std::string, double>>{{"speed", 3.}, {"autoBraking", 0.}}));
}

TEST(LevelLayout, MistakesAreReportedWithFileLineAndWhat) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {"no grid", kHeader, "no \"grid\" line"},
      {"no name", Level("theme 1\n", kGrid), "no \"name\""},
      {"no theme", Level("name LEVEL 3\n", kGrid), "no \"theme\""},
      {"bad name", Level("name Level three\ntheme 1\n", kGrid), "line 1: name: expected \"LEVEL \""},
      {"level zero", Level("name LEVEL 0\ntheme 1\n", kGrid), "line 1: name"},
      {"theme out of range", Level("name LEVEL 3\ntheme 6\n", kGrid), "line 2: theme: expected a number 0 to 5"},
      {"unknown setting", Level(kHeader + "music loud\n", kGrid), "line 4: unknown setting \"music\""},
      {"setting twice", Level(kHeader + "theme 3\n", kGrid), "line 4: \"theme\" is given twice (first on line 3)"},
      {"fog neither on nor off", Level(kHeader + "fog yes\n", kGrid), "line 4: fog: expected on or off, got \"yes\""},
      {"cell too small", Level(kHeader + "cell 0.1\n", kGrid), "cell: expected a size from 0.5 to 10"},
      {"ragged row", Level(kHeader, "#######\n#S..cH#\n#.#.#\n#..~.E#\n#######\n"), "line 7: row is 5 cells wide, the first row 7"},
      {"unknown symbol", Level(kHeader, "#######\n#S..cH#\n#.#?#.#\n#..~.E#\n#######\n"), "line 7: column 4: '?' is not in the legend"},
      {"empty row", Level(kHeader, "#######\n#S..cH#\n\n#..~.E#\n#######\n"), "line 7: empty row inside the grid"},
      {"open border", Level(kHeader, "#######\n#S..cH.\n#.#.#.#\n#..~.E#\n#######\n"), "line 6: column 7: the outer wall has a gap"},
      {"two spawns", Level(kHeader, "#######\n#S..cH#\n#.#.#.#\n#S.~.E#\n#######\n"), "exactly one spawn point 'S', found 2"},
      {"no seeker", Level(kHeader, "#######\n#S..cH#\n#.#.#.#\n#..~..#\n#######\n"), "no seeker 'E'"},
      {"no hider", Level(kHeader, "#######\n#S..c.#\n#.#.#.#\n#..~.E#\n#######\n"), "no hider 'H'"},
      {"odd teleporters", Level(kHeader, "#######\n#S.TcH#\n#.#.#.#\n#..~.E#\n#######\n"), "teleporters 'T' come in pairs, found 1"},
      {"walled-in coin", Level(kHeader, "#######\n#S..#H#\n#.#.#.#\n#E.~#c#\n#######\n"), "line 6: column 6: 'H' cannot be reached"},
      {"too small", Level(kHeader, "##\n##\n"), "the grid is 2 x 2 cells"},
      {"values of no field", Level(kHeader + "Enemy chaseTme 4\n", kGrid), "line 4: Enemy.chaseTme: no such field"},
      {"a value of the wrong kind", Level(kHeader + "Enemy chaseTime fast\n", kGrid), "Enemy.chaseTime: \"fast\" is not a value"},
      {"a field without its value", Level(kHeader + "Enemy chaseTime\n", kGrid), "Enemy: expected pairs of a field name and its value"},
      {"a field that takes no number", Level(kHeader + "Enemy state CHASE\n", kGrid), "Enemy.state: only numbers and true/false"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    // A single mistake can lead to more than one problem, so the case passes when any of them
    // contains the expected text. In the walled-in case, for example, both the hider and the coin
    // are cut off, and only the hider's message is looked for.
    EXPECT_FALSE(ParseLevelLayout(c.text, "levels/bad.level", problems)) << c.what;
    bool found = false;
    for (const std::string& problem : problems) {
      // Searching backwards from position 0 can match only at the start, so this tests that each
      // problem begins with the file's path.
      EXPECT_EQ(problem.rfind("levels/bad.level: ", 0), 0u) << problem;
      found = found || problem.find(c.problem) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.what << ": wanted \"" << c.problem << "\", got "
                       << (problems.empty() ? "nothing" : problems[0]);
  }
}

TEST(LevelLayout, EveryLegendSymbolIsDistinctAndNamesAPrefab) {
  for (const MarkerKind& kind : MarkerKinds()) {
    // The addresses are compared, not the contents. If two entries shared a symbol, the lookup
    // would return the same entry for both and fail for one of them. The table must therefore be
    // one lasting object, not a copy made for each call.
    EXPECT_EQ(FindMarkerKind(kind.symbol), &kind) << kind.symbol;
    EXPECT_NE(kind.symbol, kWallSymbol);
    EXPECT_NE(kind.symbol, kFloorSymbol);
    EXPECT_NE(kind.symbol, kSpawnSymbol);
    EXPECT_EQ(std::string(kind.prefab).rfind("prefabs/", 0), 0u) << kind.prefab;
  }
  // Walls are not markers, so the lookup answers null for them and a caller has to handle that.
  EXPECT_EQ(FindMarkerKind('#'), nullptr);
}

}  // namespace
}  // namespace game
