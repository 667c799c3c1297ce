// No seeker is ever sent where it cannot walk: the random points of a shipped level come only
// from the ground joined to its floor, never from the tops of its walls.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../core/game_test_world.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "game/levels/level_builder.h"
#include "game/npc/enemy.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class ShippedLevelGround : public testing::GameTest {
 protected:
  GameObject& BuildShipped(const std::string& file) {
    std::vector<std::string> problems;
    std::optional<LevelLayout> layout = LoadLevelLayout(file, problems);
    EXPECT_TRUE(layout) << (problems.empty() ? "" : problems[0]);
    GameObject& parent = world().CreateGameObject("Levels");
    GameObject* level = BuildLevel(*layout, parent.transform(), problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    wallHeight_ = layout->wallHeight;
    level->SetActive(true);
    return *level;
  }
  std::vector<Vector3> SeekerPositions(const GameObject& level) const {
    std::vector<Vector3> positions;
    for (const engine::Transform* seeker : level.transform().Find("Enemies3")->children()) {
      positions.push_back(seeker->position());
    }
    return positions;
  }
  // How many of many random legs from each seeker end on a wall top, and how many cannot be
  // walked to from where the seeker stands.
  void CountBadLegs(const GameObject& level, int& onWalls, int& unreachable) const {
    onWalls = unreachable = 0;
    for (const Vector3& from : SeekerPositions(level)) {
      for (int leg = 0; leg < 200; ++leg) {
        const Vector3 to = Enemy::RandomNavSphere(from, 12.f, engine::NavMesh::AllAreas);
        if (to.y > wallHeight_ * 0.5f) ++onWalls;
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path) ||
            path.status != engine::NavMeshPathStatus::PathComplete ||
            glm::distance(path.corners.back(), to) > 0.1f) {
          ++unreachable;
        }
      }
    }
  }
  float wallHeight_ = 0.f;
};

TEST_F(ShippedLevelGround, RandomLegsOfTheLargestLevelStayOnItsFloor) {
  GameObject& level = BuildShipped("levels/level12.level");
  engine::Random::InitState(7);
  int onWalls = 0, unreachable = 0;
  CountBadLegs(level, onWalls, unreachable);
  EXPECT_EQ(onWalls, 0);
  EXPECT_EQ(unreachable, 0);

  // The same level with its whole mesh kept: the wall tops are islands the legs do reach.
  auto* surface = level.GetComponent<engine::NavMeshSurface>();
  surface->walkableFrom.clear();
  surface->BuildNavMesh();
  engine::Random::InitState(7);
  CountBadLegs(level, onWalls, unreachable);
  EXPECT_GT(onWalls, 0);
  EXPECT_GT(unreachable, 0);
}

TEST_F(ShippedLevelGround, AnAnchorThatIsNotAChildLeavesTheLevelWithoutAMeshAndSaysWhy) {
  GameObject& level = BuildShipped("levels/level03.level");
  auto* surface = level.GetComponent<engine::NavMeshSurface>();
  surface->walkableFrom = "NoSuchChild";
  surface->BuildNavMesh();
  EXPECT_EQ(surface->navMeshData(), nullptr);
  EXPECT_NE(surface->buildError().find("\"NoSuchChild\""), std::string::npos) << surface->buildError();
}

}  // namespace
}  // namespace game
