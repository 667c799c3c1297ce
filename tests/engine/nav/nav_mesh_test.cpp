/*
 * Builds levels out of boxes and checks the meshes made from them, both through the static NavMesh
 * queries and by looking at the polygons. A mesh is built when it is first needed and then cached,
 * so geometry goes in before the first query or is followed by BuildNavMesh. The queries name no
 * surface: they answer from whichever surfaces are active, and they report through a bool as well
 * as through the hit or path they fill. A build that fails leaves no mesh and a text in
 * buildError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/nav/nav_debug.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "test_level.h"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector2;
using engine::Vector3;

float PathLength(const NavMeshPath& path) {
  float length = 0.f;
  // Starting at 1 makes an empty path or a single corner come out as 0.
  for (size_t i = 1; i < path.corners.size(); ++i) {
    length += glm::length(path.corners[i] - path.corners[i - 1]);
  }
  return length;
}

// Where the segment a-b crosses the plane x = 0, if it does.
bool CrossesWallPlane(const Vector3& a, const Vector3& b, float& z) {
  // A point at exactly x = 0 belongs to the positive side, so a corner lying on the plane is
  // counted once, not for both of its segments. Without a crossing, z is left untouched.
  if ((a.x < 0.f) == (b.x < 0.f)) return false;
  // The two x values lie on different sides here, so the divisor can't be zero. From x = -5 to x =
  // 5, t is -5 / -10 = 0.5.
  float t = a.x / (a.x - b.x);
  z = a.z + (b.z - a.z) * t;
  return true;
}

// Declaration order matters: the level is built into the world and the wall into the level. The
// wall is in place before a test makes its first query, so the first mesh already includes it.
class NavMeshQueries : public ::testing::Test {
 protected:
  engine::World world;
  engine::GameObject& level = navtest::MakeLevel(world);
  engine::GameObject& wall = navtest::AddDividingWall(level);
};

TEST_F(NavMeshQueries, PathGoesRoundTheWallThroughTheGap) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // A straight line would have only two corners; going round the wall needs at least one more.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -5.f, 0.01f);
  EXPECT_NEAR(path.corners.back().x, 5.f, 0.01f);
  // Crossing x = 0 only in the gap north of the wall, clear of its end by the agent radius.
  int crossings = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    float z = 0.f;
    if (CrossesWallPlane(path.corners[i - 1], path.corners[i], z)) {
      ++crossings;
      // The wall ends at z = 6. The path keeps the 0.5 agent radius from it, and 0.05 is allowed
      // for rounding.
      EXPECT_GE(z, 6.f + 0.45f);
      EXPECT_LE(z, 10.f);
    }
  }
  EXPECT_EQ(crossings, 1);
  // At least the two legs to the wall's end and back.
  EXPECT_GT(PathLength(path), 2.f * std::sqrt(5.f * 5.f + 6.5f * 6.5f));
}

TEST_F(NavMeshQueries, PathIntoASealedRoomIsPartial) {
  // A closed box of walls around (6, 0, -6); its inside is walkable but cut off.
  navtest::AddBox(level, "RoomN", {6, 1.5f, -3}, {6, 3, 1});
  navtest::AddBox(level, "RoomS", {6, 1.5f, -9}, {6, 3, 1});
  navtest::AddBox(level, "RoomE", {9, 1.5f, -6}, {1, 3, 7});
  navtest::AddBox(level, "RoomW", {3, 1.5f, -6}, {1, 3, 7});
  NavMeshPath path;
  // A partial path still returns true, so a caller who needs to arrive has to look at the status.
  ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 5}, {6, 0, -6}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  // The last corner lies outside the walls, not at the goal.
  EXPECT_GT(glm::length(path.corners.back() - Vector3(6, 0, -6)), 2.f);
}

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestPointOnlyWithinItsDistance) {
  struct Case {
    const char* what;
    Vector3 point;
    float maxDistance;
    bool found;
    Vector3 expected;  // when found
  };
  // The floor ends at x = 10 and the mesh 0.5 before it, so from x = 11 the nearest point is 1.5
  // away: a reach of 2 finds it, a reach of 1 doesn't. Inside the wall, its half width of 0.5 plus
  // the radius of 0.5 puts the nearest ground at x = 1.
  const Case cases[] = {
      {"just above the floor", {-5, 0.3f, 2}, 1.f, true, {-5, 0, 2}},
      {"below the floor", {-5, -0.8f, 2}, 1.f, true, {-5, 0, 2}},
      {"too high for the distance", {-5, 3.f, 2}, 1.f, false, {}},
      {"high but within a larger distance", {-5, 3.f, 2}, 3.5f, true, {-5, 0, 2}},
      {"beyond the edge, within reach", {11, 0, 2}, 2.f, true, {9.5f, 0, 2}},
      {"beyond the edge, out of reach", {11, 0, 2}, 1.f, false, {}},
      {"inside the wall: pushed out by the agent radius", {0.2f, 0, 0}, 2.f, true, {1.f, 0, 0}},
      {"negative distance", {-5, 0, 2}, -1.f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, NavMesh::AllAreas, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    // The mesh keeps a voxel's worth of slack at its edges.
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
    // The distance is measured in three dimensions, so height counts towards the limit as well.
    EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_EQ(hit.mask, 1);
  }
}

TEST_F(NavMeshQueries, AnAreaMaskWithoutTheWalkableAreaFindsNothing) {
  NavMeshHit hit;
  // The mask holds one bit per area. The same point is found with the walkable bit in the next
  // line, so it is the mask alone that excludes it here.
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 2}, 1.f, 1 << 3, hit));
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 2}, 1.f, 1 << engine::nav_areas::Walkable, hit));
}

TEST_F(NavMeshQueries, RandomPointsStayWithinTheRadiusAndAreReachable) {
  // Sealed room in the east half: reachable points around its centre never fall inside it.
  navtest::AddBox(level, "RoomN", {6, 1.5f, -3}, {6, 3, 1});
  navtest::AddBox(level, "RoomS", {6, 1.5f, -9}, {6, 3, 1});
  navtest::AddBox(level, "RoomE", {9, 1.5f, -6}, {1, 3, 7});
  navtest::AddBox(level, "RoomW", {3, 1.5f, -6}, {1, 3, 7});
  const Vector3 center(6, 0, 0);
  const float radius = 4.f;
  // A fixed seed, so the 200 draws are the same on each run.
  engine::Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::RandomPoint(center, radius, NavMesh::AllAreas, hit));
    // The radius is measured on the ground plane.
    EXPECT_LE(glm::length(Vector2(hit.position.x - center.x, hit.position.z - center.z)),
              radius + 1e-3f);
    EXPECT_FALSE(hit.position.z < -3.f && hit.position.x > 3.f && hit.position.x < 9.f)
        << "inside the sealed room at " << hit.position.x << ", " << hit.position.z;
    NavMeshHit onMesh;
    // Each point must lie on the mesh itself, since a reach of only 0.05 has to find it again.
    EXPECT_TRUE(NavMesh::SamplePosition(hit.position, 0.05f, NavMesh::AllAreas, onMesh));
  }
}

TEST_F(NavMeshQueries, RandomPointsRepeatWithTheSeed) {
  auto draw = [] {
    engine::Random::InitState(42);
    std::vector<Vector3> points;
    for (int i = 0; i < 20; ++i) {
      NavMeshHit hit;
      EXPECT_TRUE(NavMesh::RandomPoint({-5, 0, 0}, 6.f, NavMesh::AllAreas, hit));
      points.push_back(hit.position);
    }
    return points;
  };
  std::vector<Vector3> first = draw();
  EXPECT_EQ(first, draw());
  // Guards against a generator that returns one fixed point, which would pass the comparison
  // above.
  EXPECT_NE(first[0], first[1]);
}

TEST_F(NavMeshQueries, QueriesFarFromAnyMeshFail) {
  NavMeshHit hit;
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::RandomPoint({100, 0, 100}, 3.f, NavMesh::AllAreas, hit));
  EXPECT_FALSE(NavMesh::CalculatePath({100, 0, 100}, {5, 0, 0}, NavMesh::AllAreas, path));
  // Failure shows in three places that must agree: the return value, the status and the empty
  // corner list.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshQueries, TheDebugListCoversTheWalkableFloor) {
  std::vector<engine::NavMeshPolygon> polygons = engine::nav::NavMeshPolygons(world);
  ASSERT_FALSE(polygons.empty());
  float area = 0.f;
  for (const auto& polygon : polygons) {
    ASSERT_GE(polygon.vertices.size(), 3u);
    // Splits the polygon into a fan of triangles around its first vertex, so n vertices give n - 2
    // triangles. Half the cross product in x and z is a triangle's ground area, and the absolute
    // value makes the winding irrelevant. A fan like this suits convex polygons.
    for (size_t i = 1; i + 1 < polygon.vertices.size(); ++i) {
      Vector3 a = polygon.vertices[i] - polygon.vertices[0];
      Vector3 b = polygon.vertices[i + 1] - polygon.vertices[0];
      area += 0.5f * std::abs(a.x * b.z - a.z * b.x);
    }
  }
  // The floor less its 0.5 margin, less the wall and the margin around it.
  float expected = 19.f * 19.f - 2.f * 15.5f;
  // The 5% leaves room for edges rounded to whole voxels.
  EXPECT_NEAR(area, expected, expected * 0.05f);
}

// Inactive surfaces answer nothing; their meshes are kept for when they come back.
TEST_F(NavMeshQueries, TheMeshIsBuiltOnceAndReusedUntilRebuilt) {
  auto& surface = *level.GetComponent<engine::NavMeshSurface>();
  // This call builds the mesh. The pointer is kept to show later that the same object is still in
  // use.
  engine::NavMeshData* first = surface.navMeshData();
  ASSERT_NE(first, nullptr);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({-5, 0, 5}, 0.1f, NavMesh::AllAreas, hit));

  level.SetActive(false);
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 5}, 0.1f, NavMesh::AllAreas, hit));
  // A new crate on the floor: the cached mesh does not know it.
  navtest::AddBox(level, "Crate", {-5, 1, 5}, {4, 2, 4});
  level.SetActive(true);
  EXPECT_EQ(surface.navMeshData(), first);
  // The crate now covers this floor point, yet the old mesh still answers for it: changed geometry
  // has no effect until a rebuild.
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 5}, 0.1f, NavMesh::AllAreas, hit));

  // After the rebuild the walkable ground here is at y = 2. The reach of 0.1 is far smaller than
  // the crate's height, so floor and top can't be mistaken for each other.
  surface.BuildNavMesh();
  EXPECT_TRUE(surface.buildError().empty());
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 5}, 0.1f, NavMesh::AllAreas, hit));
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 2, 5}, 0.1f, NavMesh::AllAreas, hit))
      << "the top of the crate is walkable";
}

TEST(NavMeshBuild, SeparateLevelsHaveSeparateMeshes) {
  engine::World world;
  engine::GameObject& one = navtest::MakeLevel(world, "LEVEL 1");
  engine::GameObject& two = navtest::MakeLevel(world, "LEVEL 2");
  // Moved before the first query, so that its mesh is built at the place where the level will
  // stand.
  two.transform().SetPosition({100, 0, 0});
  two.SetActive(false);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.1f, NavMesh::AllAreas, hit));
  EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, 0.1f, NavMesh::AllAreas, hit));
  // Swapping the active level has to flip both answers, which shows that each mesh belongs to its
  // own surface.
  one.SetActive(false);
  two.SetActive(true);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.1f, NavMesh::AllAreas, hit));
  EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 0}, 0.1f, NavMesh::AllAreas, hit));
}

// Large levels are built in tiles, on several threads; the tiles must join up and come out
// the same every time.
class LargeLevel : public ::testing::Test {
 protected:
  engine::World world;
  engine::GameObject& level = world.CreateGameObject("LEVEL 9");
  // The members above are initialised before this body runs, so the level exists when the boxes
  // are added. The query or navMeshData call in a test comes later and builds the mesh with the
  // floor and pillars in it.
  LargeLevel() {
    level.AddComponent<engine::NavMeshSurface>();
    navtest::AddBox(level, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    for (int i = -2; i <= 2; ++i) {
      // The pillars run diagonally from (-17, -14) to (23, 14), which leaves the strip along z =
      // 25 free for the straight path.
      navtest::AddBox(level, "Pillar", {i * 10.f + 3.f, 1.5f, i * 7.f}, {2, 3, 2});
    }
  }
};

TEST_F(LargeLevel, APathAcrossManyTilesIsCompleteAndStraight) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-28, 0, 25}, {28, 0, 25}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The ends are 56 apart, so hardly any detour is allowed where the path passes from tile to
  // tile.
  EXPECT_NEAR(PathLength(path), 56.f, 0.1f);
}

TEST_F(LargeLevel, TheSameLevelBuildsTheSameMesh) {
  auto& surface = *level.GetComponent<engine::NavMeshSurface>();
  // The polygons are held in a vector of their own, so they can still be compared after the
  // rebuild.
  std::vector<engine::NavMeshPolygon> first = surface.navMeshData()->Polygons();
  surface.BuildNavMesh();
  std::vector<engine::NavMeshPolygon> second = surface.navMeshData()->Polygons();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Order and vertices must match exactly. With tiles built on several threads, this fails if
    // the result depends on which one finishes first.
    ASSERT_EQ(first[i].vertices, second[i].vertices) << "polygon " << i;
    ASSERT_EQ(first[i].area, second[i].area);
  }
}

TEST(NavMeshBuild, OnlyStaticSolidCollidersBlockTheFloor) {
  engine::World world;
  engine::GameObject& level = navtest::MakeLevel(world);
  navtest::AddBox(level, "Pickup", {-5, 1, 5}, {2, 2, 2})
      .GetComponent<engine::BoxCollider>()->isTrigger = true;
  navtest::AddBox(level, "FallingCrate", {5, 1, 5}, {2, 2, 2})
      .AddComponent<engine::Rigidbody>();
  // A kinematic body isn't moved by forces, so it counts as fixed geometry, unlike the falling
  // crate before it.
  navtest::AddBox(level, "Platform", {5, 1, -5}, {2, 2, 2})
      .AddComponent<engine::Rigidbody>()
      .isKinematic = true;
  struct Case {
    const char* what;
    Vector3 point;
    bool walkable;
  };
  // The boxes stand on the floor and are 2 high; the points lie on the floor under their centres,
  // and a reach of 0.1 can't get to the ground beside them.
  const Case cases[] = {
      {"under a trigger volume", {-5, 0, 5}, true},
      {"under a body that falls", {5, 0, 5}, true},
      {"under a kinematic body", {5, 0, -5}, false},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, 0.1f, NavMesh::AllAreas, hit), c.walkable)
        << c.what;
  }
}

void DestroyFloor(engine::GameObject& level) {
  // Destroyed at once and not at the end of a frame, because the mesh is built right after without
  // a world step. The level needs a child named "Floor".
  level.world().DestroyImmediate(level.transform().Find("Floor")->gameObject());
}

TEST(NavMeshBuild, ReportsWhatIsWrongInsteadOfBuilding) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*setUp)(engine::GameObject& level);
    const char* errorPart;
  };
  const Case cases[] = {
      {"no geometry", [](engine::GameObject& level) { DestroyFloor(level); },
       "no static solid geometry"},
      {"negative radius",
       [](engine::GameObject& level) {
         level.GetComponent<engine::NavMeshSurface>()->agentRadius = -1.f;
       },
       "agentRadius"},
      {"vertical slope limit",
       [](engine::GameObject& level) {
         level.GetComponent<engine::NavMeshSurface>()->agentSlope = 90.f;
       },
       "agentSlope"},
      {"nothing wide enough for the agent",
       [](engine::GameObject& level) {
         DestroyFloor(level);
         // A width of 0.6 less the agent radius of 0.5 on both sides leaves nothing to stand on.
         navtest::AddBox(level, "Beam", {0, -0.5f, 0}, {0.6f, 1, 20});
       },
       "no walkable ground"},
      {"grid too fine for the level",
       [](engine::GameObject& level) {
         // One small box far away is enough: the grid has to span the whole extent of the level.
         navtest::AddBox(level, "FarAway", {50000, 0, 0}, {1, 1, 1});
       },
       "too large"},
      {"grid too fine for the level's height",
       [](engine::GameObject& level) {
         // The same for height: the ground area stays small, but the tower is 1000 units high.
         navtest::AddBox(level, "Tower", {0, 500, 0}, {1, 1000, 1});
       },
       "too tall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world;
    engine::GameObject& level = navtest::MakeLevel(world);
    // The change has to come before the first use of the surface, which is the navMeshData call
    // below. That call tries to build and fills in buildError.
    c.setUp(level);
    auto& surface = *level.GetComponent<engine::NavMeshSurface>();
    EXPECT_EQ(surface.navMeshData(), nullptr);
    EXPECT_NE(surface.buildError().find(c.errorPart), std::string::npos) << surface.buildError();
    NavMeshHit hit;
    // Even a reach of 100 finds nothing, so a refused build leaves no partial mesh behind.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100.f, NavMesh::AllAreas, hit));
  }
}

}  // namespace

// A crate too tall to climb makes an island on its top. With the surface anchored at a point
// on the floor the island is gone from every query, path and agent; only the floor is kept.
TEST(NavMeshWalkableGround, AnAnchoredSurfaceKeepsOnlyTheGroundJoinedToItsAnchor) {
  engine::World world;
  engine::GameObject& level = navtest::MakeLevel(world);
  navtest::AddBox(level, "Crate", {-5, 1, 5}, {4, 2, 4});
  // Stands on open floor in the opposite corner from the crate, so the floor is the part that is
  // kept.
  world.CreateGameObject("Start", &level.transform()).transform().SetPosition({5, 0, -5});
  auto& surface = *level.GetComponent<engine::NavMeshSurface>();
  NavMeshHit hit;
  // With no anchor set, the top of the crate is part of the mesh. This is the state that the later
  // checks compare with.
  ASSERT_TRUE(NavMesh::SamplePosition({-5, 2, 5}, 0.1f, NavMesh::AllAreas, hit));
  const size_t polygonsWithIsland = engine::nav::NavMeshPolygons(world).size();

  surface.walkableFrom = "Start";
  // Setting walkableFrom does nothing to the cached mesh; the rebuild applies it.
  surface.BuildNavMesh();
  ASSERT_TRUE(surface.buildError().empty()) << surface.buildError();
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 2, 5}, 0.5f, NavMesh::AllAreas, hit));
  // The nearest floor is about 2.5 to the side, half the crate plus the agent radius, and 2.5
  // down: roughly 3.5 away and within the reach of 5.
  ASSERT_TRUE(NavMesh::SamplePosition({-5, 2.5f, 5}, 5.f, NavMesh::AllAreas, hit));
  EXPECT_LT(hit.position.y, 0.5f) << "the nearest ground is the floor beside the crate";
  engine::Random::InitState(3);
  for (int i = 0; i < 100; ++i) {
    // The centre lies on the removed island, yet the draw still succeeds and lands on the floor.
    ASSERT_TRUE(NavMesh::RandomPoint({-5, 2, 5}, 6.f, NavMesh::AllAreas, hit));
    EXPECT_LT(hit.position.y, 0.5f);
  }
  EXPECT_LT(engine::nav::NavMeshPolygons(world).size(), polygonsWithIsland);

  // An anchor in the air over nothing walkable is refused, naming the problem.
  world.CreateGameObject("Sky", &level.transform()).transform().SetPosition({0, 50, 0});
  surface.walkableFrom = "Sky";
  surface.BuildNavMesh();
  // The mesh of the previous successful build is dropped too, so a bad anchor can't go unnoticed
  // behind old data.
  EXPECT_EQ(surface.navMeshData(), nullptr);
  EXPECT_NE(surface.buildError().find("walkableFrom"), std::string::npos) << surface.buildError();
}
