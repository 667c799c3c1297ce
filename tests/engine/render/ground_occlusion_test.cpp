/*
 * Checks the light baked into vertex colours where walls meet the floor. The fixture builds a
 * small level while it is inactive. Tests then activate it, which triggers the bake, and read the
 * red channel of the resulting meshes. Floor samples go through FloorLight, which picks a vertex
 * by world position, while wall samples walk the side vertices directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/ground_occlusion.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitive_object.h"

namespace engine {
namespace {

// The middle case fixes the curve: at half the reach a straight ramp would give 1 - 0.4 * 0.5 =
// 0.8, whereas the expected 0.9 matches a squared falloff, 1 - 0.4 * 0.5 * 0.5. Negative distances
// count as the foot itself.
TEST(GroundLight, DarkestAtTheFootAndFullFromTheReachOn) {
  const struct {
    float distance;
    float expected;
  } cases[] = {{0.f, 0.6f}, {-1.f, 0.6f}, {0.45f, 0.9f}, {0.9f, 1.f}, {5.f, 1.f}};
  for (const auto& c : cases) EXPECT_NEAR(GroundLight(c.distance, 0.9f, 0.4f), c.expected, 1e-5f) << c.distance;
  EXPECT_EQ(GroundLight(0.f, 0.f, 0.4f), 1.f);  // no reach: nothing darkens
}

// A level in small: a floor, two walls standing on it, a box floating above it and a wall
// without the occluder tag.
class GroundOcclusionTest : public ::testing::Test {
 protected:
  GroundOcclusionTest() {
    level = &world.CreateGameObject("Level");
    // Keeps the component from baking until a test activates the level, by which time the walls
    // added after it exist.
    level->SetActive(false);
    floor = &CreatePrimitive(world, PrimitiveType::Cube, "Floor", &level->transform(), Color{1, 1, 1, 1});
    floor->transform().SetLocalPosition({0, -0.1f, 0});
    floor->transform().SetLocalScale({10, 0.2f, 10});
    occlusion = &floor->AddComponent<GroundOcclusion>();
    // Rests on the floor: its underside is at 1.25 - 1.25 = 0, level with the floor's top at -0.1
    // + 0.1. Its east face is at x = -2 + 0.5 = -1.5.
    Wall("Wall 1", {-2, 1.25f, 0}, {1, 2.5f, 6}, "Border");
    Wall("Wall 2", {3, 1.25f, 3}, {4, 2.5f, 1}, "Border");
    Wall("Floating", {3, 4.f, -3}, {1, 1, 1}, "Border");
    Wall("Crate", {3, 0.5f, -3}, {1, 1, 1}, "Untagged");
  }
  GameObject& Wall(const char* name, Vector3 at, Vector3 size, const char* tag) {
    GameObject& wall = CreatePrimitive(world, PrimitiveType::Cube, name, &level->transform(), Color{1, 1, 1, 1});
    wall.tag = tag;
    wall.transform().SetLocalPosition(at);
    wall.transform().SetLocalScale(size);
    return wall;
  }
  const Mesh& MeshOf(const char* name) { return *level->transform().Find(name)->gameObject().GetComponent<MeshFilter>()->sharedMesh(); }
  // The baked light of the floor's top vertex nearest to (x, z).
  float FloorLight(float x, float z) {
    const Mesh& mesh = MeshOf("Floor");
    float best = 1e9f, light = -1.f;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
      const Vector3& v = mesh.vertices()[i];
      // Skips the underside and the lower side vertices; the unit cube's top is at local y = 0.5.
      if (v.y < 0.49f) continue;
      // Mesh coordinates are local, so they are multiplied by the floor's scale of 10 to compare
      // with world x and z.
      const float d = std::abs(v.x * 10.f - x) + std::abs(v.z * 10.f - z);
      if (d < best) {
        best = d;
        light = mesh.colors()[i].r;
      }
    }
    return light;
  }

  World world;
  GameObject* level = nullptr;
  GameObject* floor = nullptr;
  GroundOcclusion* occlusion = nullptr;
};

TEST_F(GroundOcclusionTest, FloorDarkensAtTheFeetOfRestingOccludersOnly) {
  level->SetActive(true);
  EXPECT_NEAR(FloorLight(-1.5f, 0.f), 0.6f, 0.02f);  // at the first wall's east foot
  EXPECT_GT(FloorLight(-1.f, 0.f), FloorLight(-1.5f, 0.f));
  EXPECT_EQ(FloorLight(0.5f, 0.f), 1.f);             // beyond the reach
  EXPECT_EQ(FloorLight(3.f, -3.6f), 1.f);            // under the floating box, beside the crate
  EXPECT_TRUE(MeshOf("Floor").IsWellFormed());
}

TEST_F(GroundOcclusionTest, RestingWallsShareOneBoxDarkAtItsFoot) {
  level->SetActive(true);
  const Mesh& wall = MeshOf("Wall 1");
  EXPECT_EQ(&wall, &MeshOf("Wall 2"));  // the same height: the same mesh, so walls still batch
  EXPECT_NE(&wall, &MeshOf("Crate"));
  EXPECT_NE(&wall, &MeshOf("Floating"));
  ASSERT_TRUE(wall.IsWellFormed());
  // These starting values fail the checks below if the loop finds no side vertex.
  float bottom = 1.f, top = 0.f;
  for (size_t i = 0; i < wall.vertices().size(); ++i) {
    if (std::abs(wall.normals()[i].y) > 0.5f) continue;  // sides only
    if (wall.vertices()[i].y < -0.49f) bottom = std::min(bottom, wall.colors()[i].r);
    if (wall.vertices()[i].y > 0.49f) top = std::max(top, wall.colors()[i].r);
  }
  EXPECT_LT(bottom, 0.8f);
  EXPECT_EQ(top, 1.f);
}

TEST_F(GroundOcclusionTest, BakesOnceNotEachTimeItIsEnabled) {
  level->SetActive(true);
  const Mesh* first = &MeshOf("Floor");
  level->SetActive(false);
  level->SetActive(true);
  EXPECT_EQ(first, &MeshOf("Floor"));
}

}  // namespace
}  // namespace engine
