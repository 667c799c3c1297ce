/*
 * Supplies the triangles of a mesh collider, taken either from a small table of built-in shapes or
 * from the component's own vertex and index arrays. A known name in `mesh` selects the table, and
 * both geometry getters decide by the same lookup, so the indices belong to the vertices returned
 * beside them. The JSON reader checks the name as it comes in, while the arrays are checked in
 * Validate.
 */
#include "engine/physics/mesh_collider.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"

namespace engine {
namespace {

struct BuiltInMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

// Outward faces by cross(b - a, c - a).
BuiltInMesh MakeCube() {
  BuiltInMesh m;
  // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 is (0.5, -0.5, 0.5). The index
  // list below relies on this numbering.
  for (int i = 0; i < 8; ++i) {
    m.vertices.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
  }
  m.indices = {0, 2, 3, 0, 3, 1,   // -z
               4, 5, 7, 4, 7, 6,   // +z
               0, 4, 6, 0, 6, 2,   // -x
               1, 3, 7, 1, 7, 5,   // +x
               0, 1, 5, 0, 5, 4,   // -y
               2, 6, 7, 2, 7, 3};  // +y
  return m;
}

// A ground plane 10 by 10 units facing +y.
BuiltInMesh MakePlane() {
  // The order 0, 2, 1 makes the face point up: cross((10, 0, 10), (10, 0, 0)) is (0, 100, 0). With
  // 0, 1, 2 it would point down.
  return {{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}};
}

// A 1 by 1 quad in the xy plane facing -z (towards a camera looking down +z).
BuiltInMesh MakeQuad() {
  return {{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
          {0, 2, 1, 0, 3, 2}};
}

const std::map<std::string, BuiltInMesh>& BuiltIns() {
  // Built on first use and never changed afterwards, so pointers and references into it stay good
  // until the program exits.
  static const std::map<std::string, BuiltInMesh> meshes = {
      {"Cube", MakeCube()}, {"Plane", MakePlane()}, {"Quad", MakeQuad()}};
  return meshes;
}

const BuiltInMesh* FindBuiltIn(const std::string& name) {
  auto it = BuiltIns().find(name);
  return it == BuiltIns().end() ? nullptr : &it->second;
}

}  // namespace

bool MeshCollider::IsBuiltInMesh(const std::string& name) { return FindBuiltIn(name) != nullptr; }

const std::vector<Vector3>& MeshCollider::meshVertices() const {
  // A name missing from the table falls back to the component's own array; meshIndices must keep
  // the same rule or the two would not match.
  const BuiltInMesh* builtIn = mesh.empty() ? nullptr : FindBuiltIn(mesh);
  return builtIn ? builtIn->vertices : vertices;
}

const std::vector<int>& MeshCollider::meshIndices() const {
  const BuiltInMesh* builtIn = mesh.empty() ? nullptr : FindBuiltIn(mesh);
  return builtIn ? builtIn->indices : indices;
}

std::string MeshCollider::Validate() const {
  // A named mesh does not use the component's own arrays, so they go unchecked here.
  if (!mesh.empty()) {
    return IsBuiltInMesh(mesh) ? "" : "unknown built-in mesh \"" + mesh + "\"";
  }
  if (indices.size() % 3 != 0) {
    return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    // With 4 vertices the indices 0 to 3 pass. Empty arrays pass as well.
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
      return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
             ") is outside the " + std::to_string(vertices.size()) + " vertices";
    }
  }
  return "";
}

ENGINE_COMPONENT(MeshCollider) {
  t.base<Collider>()
      .field("vertices", &MeshCollider::vertices)
      .field("indices", &MeshCollider::indices)
      .customField<std::string>("mesh", &MeshCollider::mesh,
                                [](std::string& value, const nlohmann::json& json) -> std::string {
                                  if (!json.is_string()) return "expected a built-in mesh name";
                                  std::string name = json.get<std::string>();
                                  // An empty name is accepted and returns the collider to its own
                                  // vertices and indices. Matching is case-sensitive, so "cube" is
                                  // refused.
                                  if (!name.empty() && !MeshCollider::IsBuiltInMesh(name)) {
                                    return "unknown built-in mesh \"" + name +
                                           "\" (Cube, Plane or Quad)";
                                  }
                                  value = std::move(name);
                                  return "";
                                });
}

}  // namespace engine
