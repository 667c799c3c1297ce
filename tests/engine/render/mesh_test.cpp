/*
 * Checks mesh data from built-in shapes through to the components that draw it. Shared primitive
 * meshes are handed out as one object per type, so components must copy or blend into a mesh of
 * their own before changing anything. Tests compare mesh addresses to tell shared from own, and
 * version numbers to tell changed from unchanged.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

// The size is the full width on each axis, with 0 for the axis in which a flat shape has no
// thickness.
struct ShapeCase {
  PrimitiveType type;
  Vector3 size;
};

const ShapeCase kShapes[] = {
    {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
    {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
    {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}},
};

// Sizes, consistent arrays, and every triangle wound clockwise seen from where its normals point
// (the renderer culls the other side, so a wrong winding makes faces vanish).
TEST(PrimitiveMesh, SizedWellFormedAndFacingOutwards) {
  for (const ShapeCase& shape : kShapes) {
    std::shared_ptr<const Mesh> mesh = SharedPrimitiveMesh(shape.type);
    ASSERT_TRUE(mesh);
    SCOPED_TRACE(mesh->name);
    EXPECT_TRUE(mesh->IsWellFormed());
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    for (int axis = 0; axis < 3; ++axis) {
      // Extents are half sizes, hence the doubling.
      EXPECT_NEAR(mesh->bounds().extents[axis] * 2.f, shape.size[axis], 1e-4f);
      EXPECT_NEAR(mesh->bounds().center[axis], 0.f, 1e-4f);
    }
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_FALSE(t.empty());
    int inward = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      // With this edge order the cross product points to the side from which the corners run
      // clockwise. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1).
      const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // Adds 1 for a triangle facing against the sum of its corner normals. Because of the <=, a
      // triangle without area counts as well.
      inward += glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.f;
    }
    EXPECT_EQ(inward, 0);
  }
  EXPECT_EQ(SharedPrimitiveMesh(PrimitiveType::None), nullptr);
  EXPECT_EQ(SharedPrimitiveMesh(PrimitiveType::Cube), SharedPrimitiveMesh(PrimitiveType::Cube));
}

TEST(Mesh, WellFormedRejectsMismatchedArrays) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh.SetTriangles({0, 1, 2});
  EXPECT_TRUE(mesh.IsWellFormed());
  // Two colours for three vertices; having no colours at all was accepted just above.
  mesh.SetColors({Color{}, Color{}});
  EXPECT_FALSE(mesh.IsWellFormed());
  mesh.SetColors({Color{}, Color{}, Color{}});
  // The colours are whole again, so the index 3, past the last vertex 2, is the sole fault.
  mesh.SetTriangles({0, 1, 3});
  EXPECT_FALSE(mesh.IsWellFormed());
  // Two indices do not make a whole triangle.
  mesh.SetTriangles({0, 1});
  EXPECT_FALSE(mesh.IsWellFormed());
}

TEST(Mesh, RecalculatedNormalsFaceTheClockwiseSide) {
  Mesh mesh;
  // Clockwise seen from -z (from a camera looking along +z).
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh.SetTriangles({0, 1, 2});
  mesh.RecalculateNormals();
  EXPECT_NEAR(mesh.normals()[0].z, -1.f, 1e-6f);
}

TEST(MeshFilter, OwnMeshIsACopyThatVersionsItsChanges) {
  World world;
  GameObject& a = world.CreateGameObject("Fog");
  MeshFilter& filter = a.AddComponent<MeshFilter>();
  filter.primitive = PrimitiveType::Plane;
  const Mesh* shared = filter.sharedMesh();
  EXPECT_EQ(shared, SharedPrimitiveMesh(PrimitiveType::Plane).get());
  // Asking for mesh() makes the copy, and from then on sharedMesh() returns that copy too.
  Mesh& own = filter.mesh();
  EXPECT_NE(&own, shared);
  EXPECT_EQ(filter.sharedMesh(), &own);
  const uint64_t before = own.version();
  own.SetColors(std::vector<Color>(own.vertices().size(), Color{0, 0, 0, 1}));
  EXPECT_GT(own.version(), before);
  EXPECT_TRUE(SharedPrimitiveMesh(PrimitiveType::Plane)->colors().empty());
  // A copy of the object draws the same mesh until it changes its own.
  MeshFilter* copy = world.Instantiate(a).GetComponent<MeshFilter>();
  EXPECT_EQ(copy->sharedMesh(), &own);
  // The copied filter uses a mesh it does not own, so mesh() copies it first and the original
  // keeps its colours.
  copy->mesh().SetColors({});
  EXPECT_FALSE(own.colors().empty());
}

TEST(SkinnedMeshRenderer, BlendShapeWeightMovesVerticesAndBack) {
  World world;
  auto& skinned = world.CreateGameObject("Monster").AddComponent<SkinnedMeshRenderer>();
  skinned.primitive = PrimitiveType::Sphere;
  // With no weight set the rest mesh itself is returned; its address is kept to recognise it
  // later.
  const Mesh* rest = skinned.renderMesh();
  ASSERT_TRUE(rest);
  ASSERT_EQ(rest->blendShapeCount(), 1);
  const float restTop = rest->bounds().max().y;
  skinned.SetBlendShapeWeight(0, 100.f);
  const Mesh* open = skinned.renderMesh();
  EXPECT_NE(open, rest);
  EXPECT_GT(open->bounds().max().y, restTop + 0.2f);
  const uint64_t version = open->version();
  EXPECT_EQ(skinned.renderMesh()->version(), version) << "no re-blend without a change";
  skinned.SetBlendShapeWeight(0, 50.f);
  // Weights are percentages, so 50 moves the top by half of the full 0.25.
  EXPECT_NEAR(skinned.renderMesh()->bounds().max().y, restTop + 0.125f, 1e-3f);
  skinned.SetBlendShapeWeight(0, 0.f);
  EXPECT_EQ(skinned.renderMesh(), rest);
  skinned.SetBlendShapeWeight(3, 100.f);  // no such shape: ignored
  EXPECT_EQ(skinned.GetBlendShapeWeight(3), 0.f);
  EXPECT_EQ(skinned.renderMesh(), rest);
}

}  // namespace
}  // namespace engine
