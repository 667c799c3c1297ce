// Collider fields as scene data gives them, bad mesh data, and copies made by Instantiate.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "physics_fixture.h"

namespace {

using engine::Physics;
using physicstest::PhysicsFixture;
using physicstest::Vector3;

// Reads `value` into a fresh component's field the way the scene loader does; the error text.
template <class T>
std::string ReadField(T& component, const std::string& field, const nlohmann::json& value) {
  // Looks the type up from the component itself, then the field by name, and hands the field's
  // address to its custom reader; the field must therefore have one. An empty string means the
  // value was accepted. "no field" also counts as an error text, so a test of refused values
  // should show that the same field accepts a good one.
  const engine::TypeInfo* type = engine::TypeRegistry::instance().TypeOf(component);
  const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
  if (!info) return "no field";
  return info->type.customRead(info->access(&component), value);
}

TEST(ColliderData, EveryColliderTypeIsRegisteredWithItsFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"BoxCollider", {"isTrigger", "center", "size"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
      {"MeshCollider", {"isTrigger", "vertices", "indices", "mesh"}},
      {"CharacterController", {"radius", "height", "center", "slopeLimit", "stepOffset", "skinWidth"}},
      {"Rigidbody", {"isKinematic", "useGravity", "velocity"}},
  };
  for (const Case& c : cases) {
    const engine::TypeInfo* type = engine::TypeRegistry::instance().Find(c.type);
    // Asserted rather than expected, because the checks after it use the pointer.
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_TRUE(type->create) << c.type << " can be created from data";
    for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << c.type << "." << field;
  }
}

TEST(ColliderData, RefusesAnAxisOrMeshThatDoesNotExist) {
  engine::CapsuleCollider capsule;
  // The axis is a whole number, and 2 is the highest one accepted: 3 is out of range and 1.5 is
  // not whole.
  EXPECT_EQ(ReadField(capsule, "direction", 2), "");
  EXPECT_EQ(capsule.direction, 2);
  EXPECT_NE(ReadField(capsule, "direction", 3), "");
  EXPECT_NE(ReadField(capsule, "direction", 1.5), "");
  EXPECT_EQ(capsule.direction, 2) << "a refused value leaves the field alone";

  engine::MeshCollider mesh;
  EXPECT_EQ(ReadField(mesh, "mesh", "Plane"), "");
  EXPECT_EQ(mesh.mesh, "Plane");
  std::string error = ReadField(mesh, "mesh", "Cylinder");
  // The message has to name the refused mesh, so that whoever wrote the data can find it.
  EXPECT_NE(error.find("Cylinder"), std::string::npos) << error;
  EXPECT_NE(ReadField(mesh, "mesh", 3), "");
}

class BadMesh : public PhysicsFixture {};

TEST_F(BadMesh, TrianglesThatCannotBeUsedAreReportedAndHitNothing) {
  struct Case {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    const char* problem;
  };
  // With three vertices the valid indices are 0 to 2. The cases are a triangle missing its third
  // index, an index one past the end, and a negative one.
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}, "multiple of 3"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}, "outside"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, -1, 2}, "outside"},
  };
  std::vector<std::string> errors;
  // The sink writes into the local list by reference, so it must not outlive it.
  engine::log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  for (const Case& c : cases) {
    errors.clear();
    auto& object = world.CreateGameObject("Broken");
    // Kept inactive while the vertices and indices are filled in, so the collider first becomes
    // active with its complete, broken data.
    object.SetActive(false);
    auto& mesh = object.AddComponent<engine::MeshCollider>();
    mesh.vertices = c.vertices;
    mesh.indices = c.indices;
    EXPECT_NE(mesh.Validate().find(c.problem), std::string::npos) << mesh.Validate();
    object.SetActive(true);
    // The ray would pass inside the triangle (0.2 + 0.2 is less than 1), so a miss means that the
    // mesh was left out, not that the aim was off.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.2f, 0.2f, -1), Vector3(0, 0, 1), 5.f));
    // One error for the whole activation and query, not one for each use of the mesh.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken"), std::string::npos) << errors[0];
    EXPECT_TRUE(engine::physics::CollectStaticSolidTriangles(object).empty());
    // Removed before the next case, so that each ray meets one broken mesh at most.
    world.DestroyImmediate(object);
  }
  engine::log::SetSink(nullptr);
}

class Copies : public PhysicsFixture {};

TEST_F(Copies, AnInstantiatedColliderIsOneOfItsOwn) {
  auto& original = Box("Crate", Vector3(0, 0, 5), Vector3(1, 1, 1));
  // The quaternion is given w first, so this is no rotation. The copy stands 3 units to the side
  // of a box 1 wide, and a ray along x = 0 or x = 3 can meet just one of the two.
  auto& copy = engine::Instantiate(original.gameObject(), Vector3(3, 0, 5), engine::Quaternion(1, 0, 0, 0));
  auto* copyBox = copy.GetComponent<engine::BoxCollider>();
  ASSERT_NE(copyBox, nullptr);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vector3(0, 0, 1), hit, 10.f));
  EXPECT_EQ(hit.collider, copyBox);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 10.f));
  EXPECT_EQ(hit.collider, &original);
  // No frame is stepped after this: the very next rays must already miss the original and still
  // find the copy, which shows that they share no collision state.
  world.DestroyImmediate(original.gameObject());
  EXPECT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vector3(0, 0, 1), 10.f)) << "the copy stays";
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 10.f));
}

}  // namespace
