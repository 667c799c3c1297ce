// The triangle export navigation builds from, and the collider outlines for debug drawing.
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/debug_outlines.h"
#include "physics_fixture.h"

namespace {

using engine::physics::CollectStaticSolidTriangles;
using physicstest::PhysicsFixture;
using physicstest::Vector3;

class StaticTriangles : public PhysicsFixture {};

// The soup is a flat list with three vertices per triangle. The cross product points to the side
// from which they run counter-clockwise, so this checks the winding. A triangle with no area gives
// NaN, which fails the comparisons made with it.
Vector3 Normal(const std::vector<Vector3>& soup, size_t triangle) {
  const Vector3* t = &soup[triangle * 3];
  return glm::normalize(glm::cross(t[1] - t[0], t[2] - t[0]));
}

Vector3 Centroid(const std::vector<Vector3>& soup, size_t triangle) {
  const Vector3* t = &soup[triangle * 3];
  return (t[0] + t[1] + t[2]) / 3.f;
}

TEST_F(StaticTriangles, ABoxGivesTwelveOutwardTrianglesInWorldSpace) {
  // The level stands away from the origin, so vertices left in the space of the level or the box
  // would fail the checks on x.
  auto& level = Object("Level", Vector3(10, 0, 0));
  auto& box = Object("Wall", Vector3(0, 1, 0), &level.transform()).AddComponent<engine::BoxCollider>();
  box.size = Vector3(2, 2, 4);
  box.transform().SetLocalEulerAngles(Vector3(0, 90, 0));
  auto soup = CollectStaticSolidTriangles(level);
  // Six faces of two triangles with three vertices each make 36.
  ASSERT_EQ(soup.size(), 36u);
  for (const Vector3& v : soup) {
    // Turned a quarter about y, the box is 4 wide in x and 2 deep in z, centred at (10, 1, 0).
    EXPECT_NEAR(std::abs(v.x - 10.f), 2.f, 1e-4f);
    EXPECT_NEAR(std::abs(v.y - 1.f), 1.f, 1e-4f);
    EXPECT_NEAR(std::abs(v.z), 1.f, 1e-4f);
  }
  for (size_t i = 0; i < 12; ++i) {
    // The box is convex, so a normal that faces out has a positive dot product with the way from
    // the centre to its triangle.
    Vector3 outward = Centroid(soup, i) - Vector3(10, 1, 0);
    EXPECT_GT(glm::dot(Normal(soup, i), outward), 0.f) << "triangle " << i;
  }
}

TEST_F(StaticTriangles, OnlyEnabledSolidCollidersThatStayPutUnderTheRoot) {
  auto& level = Object("Level", Vector3(0, 0, 0));
  // The reference return type has to be written out; a deduced one would return a copy, and the
  // edits below would miss the real collider.
  auto add = [&](const std::string& name) -> engine::BoxCollider& {
    return Object(name, Vector3(0, 0, 0), &level.transform()).AddComponent<engine::BoxCollider>();
  };
  add("solid");
  // A kinematic body is not moved by forces, so its collider still counts as static, unlike the
  // plain Rigidbody on "falling".
  add("kinematic").gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
  add("trigger").isTrigger = true;
  add("disabled").SetEnabled(false);
  add("inactive").gameObject().SetActive(false);
  add("falling").gameObject().AddComponent<engine::Rigidbody>();
  auto& parentBody = Object("crate", Vector3(0, 0, 0), &level.transform());
  parentBody.AddComponent<engine::Rigidbody>();
  // The lid has no body of its own and is left out because of the one on its parent.
  Object("lid", Vector3(0, 0, 0), &parentBody.transform()).AddComponent<engine::BoxCollider>();
  Object("mover", Vector3(0, 0, 0), &level.transform()).AddComponent<engine::CharacterController>();
  Box("elsewhere", Vector3(0, 0, 0), Vector3(1, 1, 1));  // not under the level

  EXPECT_EQ(CollectStaticSolidTriangles(level).size(), 2u * 36u) << "solid and kinematic";
  // A level built while switched off still counts what will be on with it.
  level.SetActive(false);
  // Only the root's own state is overlooked: the child that was switched off itself stays out, so
  // the count is unchanged.
  EXPECT_EQ(CollectStaticSolidTriangles(level).size(), 2u * 36u);
}

TEST_F(StaticTriangles, RoundShapesAndMeshesAreClosedAndFaceOutwards) {
  auto& level = Object("Level", Vector3(0, 0, 0));
  auto& sphere = Object("Ball", Vector3(0, 0, 0), &level.transform()).AddComponent<engine::SphereCollider>();
  sphere.radius = 2.f;
  auto& capsule = Object("Pillar", Vector3(10, 0, 0), &level.transform()).AddComponent<engine::CapsuleCollider>();
  capsule.direction = 2;
  auto& mesh = Object("Block", Vector3(-10, 0, 0), &level.transform()).AddComponent<engine::MeshCollider>();
  mesh.mesh = "Cube";
  // One negative axis reverses the vertex order of each triangle, so the export has to make up for
  // it or the normals would point inwards.
  mesh.transform().SetLocalScale(Vector3(-2, 2, 2));  // mirrored: faces must still point out
  // The point of each shape's core nearest a surface point: outward is away from it.
  auto core = [](const Vector3& p) {
    if (p.x > 5.f) return Vector3(10, 0, std::clamp(p.z, -0.5f, 0.5f));  // capsule along z
    if (p.x < -5.f) return Vector3(-10, 0, 0);
    return Vector3(0, 0, 0);
  };
  auto soup = CollectStaticSolidTriangles(level);
  // With an empty soup the loop below would pass without checking anything.
  ASSERT_FALSE(soup.empty());
  for (size_t i = 0; i < soup.size() / 3; ++i) {
    Vector3 c = Centroid(soup, i);
    EXPECT_GT(glm::dot(Normal(soup, i), c - core(c)), 0.f) << "triangle " << i << " at " << c.x;
  }
  size_t meshTriangles = 0;
  // The comparison adds 1 for each triangle on the block's side, and a cube must give exactly 12,
  // with none missing or doubled.
  for (size_t i = 0; i < soup.size() / 3; ++i) meshTriangles += Centroid(soup, i).x < -5.f;
  EXPECT_EQ(meshTriangles, 12u);
}

TEST_F(StaticTriangles, OutlinesTraceEachColliderWhereItIs) {
  Box("box", Vector3(0, 0, 0), Vector3(2, 2, 2));
  auto lines = engine::physics::ColliderOutlines(world);
  // A box is drawn as its 12 edges. Each is 2 long, which rules out face diagonals at 2.83.
  ASSERT_EQ(lines.size(), 12u);
  for (const auto& line : lines) {
    EXPECT_NEAR(glm::length(line.to - line.from), 2.f, 1e-4f);
    EXPECT_NEAR(std::abs(line.from.x), 1.f, 1e-4f);
    EXPECT_FALSE(line.trigger);
  }
  Sphere("zone", Vector3(5, 0, 0), 1.f, true);
  lines = engine::physics::ColliderOutlines(world);
  ASSERT_GT(lines.size(), 12u);
  // The box was created first and its 12 lines come first, so the rest belong to the zone. Each of
  // them must start on the sphere's surface, 1 from its centre.
  for (size_t i = 12; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].trigger);
    EXPECT_NEAR(glm::length(lines[i].from - Vector3(5, 0, 0)), 1.f, 1e-4f);
  }
}

}  // namespace
