/*
 * Turns level texts into level objects and compares the result with the grid they came from, then
 * reads lists of level files from disk. In the first fixture a text goes through Layout and then
 * Build, and the tests find the parts of the level by name under its root. Levels come out
 * switched off, so the navigation test activates its level before asking for paths. The second
 * fixture writes small level files to a temporary folder and points the global asset root there
 * until it is torn down.
 */
#include "game/levels/level_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../core/game_test_world.h"
#include "engine/core/layer_mask.h"
#include "engine/core/type_registry.h"
#include "engine/scene/assets.h"
#include "game/core/game_layers.h"
#include "game/levels/level_start.h"
#include "game/npc/enemy.h"
#include "engine/nav/nav_mesh.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Several tests rely on exact cells of this maze. Counting from 0, the spawn is at row 1, column
// 1, the hider at row 1, column 7, and the cell at row 2, column 2 is wall. Moving any of these
// changes the expected positions below.
constexpr const char* kMaze =
    "name LEVEL 4\n"
    "theme 3\n"
    "grid\n"
    "#########\n"
    "#S..cT.H#\n"
    "#.##.##.#\n"
    "#~.kE.T>#\n"
    "#########\n";

class LevelBuilderTest : public testing::GameTest {
 protected:
  LevelLayout Layout(const char* text = kMaze) {
    std::vector<std::string> problems;
    std::optional<LevelLayout> layout = ParseLevelLayout(text, "levels/test.level", problems);
    EXPECT_TRUE(layout) << (problems.empty() ? "" : problems[0]);
    // EXPECT_TRUE does not stop the test, so a failed parse gives back an empty layout and the
    // empty optional is never dereferenced.
    return layout.value_or(LevelLayout{});
  }
  GameObject& Build(const LevelLayout& layout) {
    GameObject& parent = world().CreateGameObject("Levels");
    std::vector<std::string> problems;
    GameObject* level = BuildLevel(layout, parent.transform(), problems);
    // The message is evaluated only when the expectation fails, which is when problems has a first
    // entry.
    EXPECT_TRUE(problems.empty()) << problems[0];
    return *level;
  }
  // Names come in sibling order, so comparing the lists checks the order of the children as well.
  static std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (const Transform* child : t.children()) names.push_back(child->gameObject().name);
    return names;
  }
};

TEST_F(LevelBuilderTest, TheLevelObjectHasTheChildrenTheLevelComponentsLookFor) {
  GameObject& level = Build(Layout());
  EXPECT_EQ(level.name, "LEVEL 4");
  EXPECT_FALSE(level.activeSelf());
  EXPECT_NE(level.GetComponent<LevelStart>(), nullptr);
  EXPECT_EQ(ChildNames(level.transform()),
            (std::vector<std::string>{"THEME 3", "Floor", "Walls", "SpawnPoint", "LevelCamera",
                                      "Partners", "Enemies3", "Coins", "Keys", "Slides", "Puddles",
                                      "Teleporters"}));
  const Transform& levelT = level.transform();
  EXPECT_EQ(ChildNames(*levelT.Find("Partners")), (std::vector<std::string>{"Partner 1"}));
  EXPECT_EQ(ChildNames(*levelT.Find("Enemies3")), (std::vector<std::string>{"Head 1"}));
  EXPECT_EQ(ChildNames(*levelT.Find("Teleporters")),
            (std::vector<std::string>{"TeleBase 1", "TeleBase 2"}));
  EXPECT_TRUE(levelT.Find("Partners/Partner 1")->gameObject().CompareTag("Character"));
  EXPECT_TRUE(levelT.Find("Enemies3/Head 1")->gameObject().CompareTag("Character"));
  EXPECT_EQ(levelT.Find("Floor")->gameObject().layer, kGroundLayer);
}

TEST_F(LevelBuilderTest, WallPiecesCoverEveryWallCellOnceAndAreTaggedBorder) {
  const LevelLayout layout = Layout();
  GameObject& level = Build(layout);
  int wallCells = 0;
  // The maze has 9 + 2 + 6 + 2 + 9 = 28 wall cells, so the last expectation allows at most 13
  // pieces.
  for (const std::string& row : layout.rows) wallCells += static_cast<int>(std::count(row.begin(), row.end(), '#'));
  int covered = 0;
  const Transform& walls = *level.transform().Find("Walls");
  for (const Transform* piece : walls.children()) {
    EXPECT_NE(piece->gameObject().name.find("Wall"), std::string::npos);
    EXPECT_TRUE(piece->gameObject().CompareTag("Border"));
    const engine::Vector3 scale = piece->localScale();
    // A piece is a unit box scaled to its size, so its scale divided by the cell size gives cells.
    // One piece over the whole top row is 18 by 2 units and counts 9 x 1 = 9. Rounding removes the
    // float error of the divisions.
    covered += static_cast<int>(std::lround(scale.x / layout.cellSize * scale.z / layout.cellSize));
    EXPECT_FLOAT_EQ(scale.y, layout.wallHeight);
    // The position is the centre of the box, so half the height puts its underside at y = 0.
    EXPECT_FLOAT_EQ(piece->localPosition().y, layout.wallHeight / 2);
  }
  EXPECT_EQ(covered, wallCells);
  // Long runs become one piece: far fewer pieces than cells.
  EXPECT_LT(walls.childCount(), wallCells / 2);
}

// A level's own editor values reach every object of the level with that component, and
// nothing else: the other components keep the prefab's values.
TEST_F(LevelBuilderTest, ALevelsComponentValuesLandOnItsCharacters) {
  // Settings belong to the header, so the line goes in just before "grid"; behind it, it would be
  // read as a row of the maze.
  const std::string text = std::string(kMaze).insert(std::string(kMaze).find("grid"),
                                                     "Enemy chaseTime 2.5 suspiciousDistance 9\n");
  GameObject& level = Build(Layout(text.c_str()));
  const auto* seeker = level.transform().Find("Enemies3/Head 1")->gameObject().GetComponent<Enemy>();
  ASSERT_NE(seeker, nullptr);
  EXPECT_FLOAT_EQ(seeker->chaseTime, 2.5f);
  EXPECT_FLOAT_EQ(seeker->suspiciousDistance, 9.f);
  // The level does not name this field. The expected value is Enemy's own default, so the prefab
  // must leave the field at that default too.
  EXPECT_FLOAT_EQ(seeker->investigateWaitTime, Enemy{}.investigateWaitTime);
}

TEST_F(LevelBuilderTest, MarkersStandOnTheirCellsAndTheSpawnFacesTheWayOut) {
  const LevelLayout layout = Layout();
  GameObject& level = Build(layout);
  const Transform& t = level.transform();
  // 9 x 5 cells of 2 units, centred: column c, row r is at x = (c - 4) * 2, z = (2 - r) * 2.
  const Transform& spawn = *t.Find("SpawnPoint");
  // The spawn's column 1 gives (1 - 4) * 2 = -6 and its row 1 gives (2 - 1) * 2 = 2.
  EXPECT_FLOAT_EQ(spawn.localPosition().x, -6.f);
  EXPECT_FLOAT_EQ(spawn.localPosition().z, 2.f);
  // North of the spawn is wall, east is open: it faces east.
  EXPECT_NEAR(spawn.forward().x, 1.f, 1e-4f);
  const Transform& hider = *t.Find("Partners/Partner 1");
  EXPECT_FLOAT_EQ(hider.localPosition().x, 6.f);
  EXPECT_FLOAT_EQ(hider.localPosition().z, 2.f);
  // Each teleporter sends characters to the other one.
  const Transform& first = *t.Find("Teleporters/TeleBase 1");
  const Transform& second = *t.Find("Teleporters/TeleBase 2");
  // The pairing is tested in both directions, as a pad that led to itself or a one-way pair would
  // leave one of these unequal.
  EXPECT_EQ(first.Find("Destination")->position(), second.position());
  EXPECT_EQ(second.Find("Destination")->position(), first.position());
  // The viewpoint is above and behind the maze, looking down at it.
  const Transform& viewpoint = *t.Find("LevelCamera");
  EXPECT_GT(viewpoint.localPosition().y, 0.f);
  // The forward vector has length 1, so a y below -0.5 means the view is tilted down by more than
  // 30 degrees.
  EXPECT_LT(viewpoint.forward().y, -0.5f);
}

// Seekers and hiders walk the level's own navigation mesh: the corridors are on it, the walls
// are not, and the way from the spawn to a hider goes round the walls.
TEST_F(LevelBuilderTest, AnActiveLevelCarriesANavigationMeshOfItsCorridors) {
  GameObject& level = Build(Layout());
  // The mesh is available only while the level is active, so this comes before the first query.
  level.SetActive(true);
  const Transform& t = level.transform();
  const engine::Vector3 spawn = t.Find("SpawnPoint")->position();
  const engine::Vector3 hider = t.Find("Partners/Partner 1")->position();
  engine::NavMeshHit hit;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(spawn, 1.f, engine::NavMesh::AllAreas, hit));
  EXPECT_LT(hit.distance, 0.5f);
  // The middle of the wall cell east of row 2's first corridor (column 2, row 2).
  const engine::Vector3 wall(-4.f, 0.f, 0.f);
  // The point is the centre of a wall cell, one unit from its edges. A search radius of 0.3 cannot
  // reach a corridor, so a hit would mean the wall itself is on the mesh.
  EXPECT_FALSE(engine::NavMesh::SamplePosition(wall, 0.3f, engine::NavMesh::AllAreas, hit));
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(spawn, hider, engine::NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(glm::distance(path.corners.back(), hider), 0.f, 0.5f);
}

TEST_F(LevelBuilderTest, TheBuilderPutsSwitchedOffLevelsInFrontOfTheOtherChildren) {
  GameObject& holder = world().CreateGameObject("Levels");
  // The holder is off while the builder gets its layouts, so the builder finds them when it starts
  // on activation.
  holder.SetActive(false);
  world().CreateGameObject("Timer", &holder.transform());
  LevelBuilder& builder = holder.AddComponent<LevelBuilder>();
  builder.levels = {Layout(), Layout("name LEVEL 5\ntheme 0\ngrid\n#####\n#SEH#\n#####\n")};
  holder.SetActive(true);
  // "Timer" was the first child before the builder ran. The levels go in ahead of it and keep the
  // order of the list.
  EXPECT_EQ(ChildNames(holder.transform()), (std::vector<std::string>{"LEVEL 4", "LEVEL 5", "Timer"}));
  EXPECT_FALSE(holder.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(holder.transform().GetChild(1)->gameObject().activeSelf());
}

// The scene names its level files; they are read and checked as a set with the scene.
class LevelListTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    previousRoot_ = engine::Assets::Root();
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    root_ = std::filesystem::temp_directory_path() / ("hideaway-levels-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "levels");
    // Number 7 is left out on purpose, so a list that ends in 8 has a gap.
    for (int n : {1, 2, 3, 4, 5, 6, 8}) {
      std::ofstream(root_ / "levels" / ("l" + std::to_string(n) + ".level"))
          << "name LEVEL " << n << "\ntheme 0\ngrid\n#####\n#SEH#\n#####\n";
    }
    std::ofstream(root_ / "levels" / "copy.level") << "name LEVEL 2\ntheme 0\ngrid\n#####\n#SEH#\n#####\n";
    std::ofstream(root_ / "levels" / "broken.level") << "name LEVEL 7\ntheme 9\ngrid\n#####\n#SEH#\n#####\n";
    engine::Assets::SetRoot(root_);
  }
  void TearDown() override {
    // The root is global. It is set back before the folder is deleted, so later tests do not look
    // for assets in a folder that is gone.
    engine::Assets::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
    GameTest::TearDown();
  }
  static std::string Read(const nlohmann::json& list, std::vector<LevelLayout>& levels) {
    const engine::FieldInfo* field =
        engine::TypeRegistry::instance().Find("LevelBuilder")->FindField("levels");
    // The reader gets the list as an untyped pointer, so levels must have exactly the type of the
    // builder's field. It returns an empty string on success and otherwise the problem.
    return field->type.customRead(&levels, list);
  }
  std::filesystem::path previousRoot_, root_;
};

TEST_F(LevelListTest, ListsAreCheckedForNamesNumbersAndTheWrapAroundLevel) {
  struct Case {
    nlohmann::json list;
    const char* problem;
  };
  const auto files = [](std::initializer_list<int> numbers) {
    nlohmann::json list = nlohmann::json::array();
    for (int n : numbers) list.push_back("levels/l" + std::to_string(n) + ".level");
    return list;
  };
  const Case cases[] = {
      {files({1, 2, 3, 4, 5, 6}), ""},
      {files({3, 1, 2, 5, 4, 6}), ""},  // any order; the scene's order is kept
      {files({1, 2, 3, 4, 5}), "there is no LEVEL 6"},
      {files({1, 2, 3, 4, 5, 6, 8}), "LEVEL 7 is missing"},
      {[&] { auto l = files({1, 2, 3, 4, 5, 6}); l.push_back("levels/copy.level"); return l; }(),
       "levels/copy.level: LEVEL 2 is also levels/l2.level"},
      {[&] { auto l = files({1, 2, 3, 4, 5, 6}); l.push_back("levels/broken.level"); return l; }(),
       "levels/broken.level: line 2: theme"},
      {[&] { auto l = files({1, 2, 3, 4, 5, 6}); l.push_back("levels/none.level"); return l; }(),
       "levels/none.level"},
      {[&] { auto l = files({1, 2, 3, 4, 5, 6}); l.push_back(7); return l; }(), "expected the path"},
      {"levels/l1.level", "expected a list"},
  };
  for (const Case& c : cases) {
    std::vector<LevelLayout> levels;
    const std::string problem = Read(c.list, levels);
    // An empty expected problem marks a list that must be accepted.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.list.dump();
      EXPECT_EQ(levels.size(), c.list.size());
      // For the list that starts with 3, the first layout must come from l3.level, which shows
      // that the reader does not sort.
      EXPECT_EQ(levels.front().file, c.list.front().get<std::string>());
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.list.dump() << " -> " << problem;
      // One bad entry rejects the whole list: even the six good files before copy.level leave
      // nothing in the output.
      EXPECT_TRUE(levels.empty());
    }
  }
}

}  // namespace
}  // namespace game
