/*
 * Holds a mesh's arrays together with two numbers that tell meshes and their states apart: an id
 * drawn once per object and a version that goes up as the arrays are replaced. The setters take
 * arrays as given, so sizes may disagree between two calls; IsWellFormed judges the finished set.
 * Bounds are derived from the vertices when SetVertices runs.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include <glm/geometric.hpp>

namespace engine {
namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is a separate mesh: it draws a new id, and its version starts at 1 again.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  uv_ = other.uv_;
  colors_ = other.colors_;
  triangles_ = other.triangles_;
  blendShapes_ = other.blendShapes_;
  bounds_ = other.bounds_;
  // The target keeps its own id and counts its own version on; taking the other's version could
  // repeat a number already seen for this id.
  Changed();
  return *this;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Changed();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Changed();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}
void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}
void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  triangles_ = std::move(triangles);
  Changed();
}
void Mesh::AddBlendShape(BlendShape shape) {
  blendShapes_.push_back(std::move(shape));
  Changed();
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3(0.f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points outwards.
    const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is left unnormalised, so its length, twice the triangle's area, makes
    // large faces weigh more in a shared vertex's normal.
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (Vector3& n : normals_) {
    const float length = glm::length(n);
    // Vertices without a usable triangle still have a zero sum; they get straight up instead of a
    // division by zero.
    n = length > 0.f ? n / length : Vector3(0, 1, 0);
  }
  Changed();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.center = (lo + hi) * 0.5f;
  // Extents are half sizes: x from -1 to 3 gives centre 1 and extent 2.
  bounds_.extents = (hi - lo) * 0.5f;
}

bool Mesh::IsWellFormed() const {
  const size_t n = vertices_.size();
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (!fits(normals_.size()) || !fits(uv_.size()) || !fits(colors_.size())) return false;
  if (triangles_.size() % 3 != 0) return false;
  for (uint32_t index : triangles_) {
    if (index >= n) return false;
  }
  for (const BlendShape& shape : blendShapes_) {
    if (shape.deltaVertices.size() != n || !fits(shape.deltaNormals.size())) return false;
  }
  return true;
}

}  // namespace engine
