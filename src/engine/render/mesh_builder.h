#pragma once
// Collects a mesh's arrays while a generator adds vertices and faces, and winds each triangle the
// engine's way (clockwise seen from the side its normals face) so generators need not.
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"

namespace engine {

struct MeshBuilder {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;  // left empty, or one per vertex
  std::vector<uint32_t> triangles;

  uint32_t Add(Vector3 position, Vector3 normal, Vector2 texcoord) {
    vertices.push_back(position);
    normals.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  // Winds the triangle clockwise seen from the side its normals point to, so generators need
  // not track orientation (degenerate ones at the poles are dropped).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (glm::dot(face, face) < 1e-12f) return;
    const Vector3 outward = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, outward) < 0.f) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }
  void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  MeshPtr Finish(const char* meshName) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = meshName;
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

}  // namespace engine
