#pragma once
// Triangle meshes on the CPU. The GPU renderer re-uploads a mesh when its version changes, so
// code may rewrite vertices or colours every frame (a fog plane clearing as the player moves).
// Triangles wind clockwise seen from the front, as everywhere in this left-handed engine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

// Per-vertex offsets blended in by a weight of 0..100.
struct BlendShape {
  std::string name;
  std::vector<Vector3> deltaVertices;
  std::vector<Vector3> deltaNormals;  // empty: normals are not moved
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  // Empty means white; otherwise one colour per vertex, multiplied into the material colour.
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }

  // Setting vertices recomputes the bounds; the other arrays must match the vertex count when
  // drawn (the renderer skips a mesh whose arrays disagree rather than read past them).
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> colors);
  void SetTriangles(std::vector<uint32_t> triangles);
  void AddBlendShape(BlendShape shape);
  void RecalculateNormals();
  void RecalculateBounds();
  // Vertices, normals, uvs and colours have one entry each per vertex (or none for the optional
  // ones) and every index names a vertex.
  bool IsWellFormed() const;

  const Bounds& bounds() const { return bounds_; }
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }

 private:
  void Changed() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  uint64_t version_ = 1;
  uint64_t id_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
