#pragma once
// Static triangles in local space: either given (vertices, three indices per triangle) or a
// built-in mesh by name ("Cube", "Plane", "Quad", the shapes scene data most often needs).
// The triangles are read when the collider is enabled; edit them while it is disabled.
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::string mesh;  // a built-in mesh's name; when set it replaces vertices and indices

  ColliderShape shape() const override { return ColliderShape::Mesh; }
  const std::vector<Vector3>& meshVertices() const;
  const std::vector<int>& meshIndices() const;
  // Why the triangles cannot be used (bad index, count not a multiple of three, unknown
  // built-in name), or empty when they can.
  std::string Validate() const;
  static bool IsBuiltInMesh(const std::string& name);
};

}  // namespace engine
