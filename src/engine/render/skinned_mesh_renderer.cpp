/*
 * Produces the mesh to draw by adding weighted blend shape offsets to a source mesh. The source is
 * a mesh set from code or a built-in shape made on first request. With no weight set the source
 * itself is drawn; otherwise the mix is kept in a private mesh and redone when a weight or the
 * source changes.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/type_registry.h"

namespace engine {
namespace {

std::shared_ptr<const Mesh> BuildWithStretchShape(PrimitiveType type) {
  MeshPtr mesh = BuildPrimitiveMesh(type);
  if (!mesh) return nullptr;
  const float top = mesh->bounds().max().y, centre = mesh->bounds().center.y;
  // The floor avoids dividing by zero for a flat shape.
  const float span = std::max(top - centre, 1e-4f);
  BlendShape shape;
  shape.name = "Stretch";
  for (const Vector3& v : mesh->vertices()) {
    const float upper = std::max(0.f, (v.y - centre) / span);  // 0 at the middle, 1 at the top
    // With centre 0 and top 0.5, a corner at (0.5, 0.5, 0.5) gets the offset (0.15, 0.25, 0.15);
    // vertices at or below the middle get none.
    shape.deltaVertices.push_back(Vector3(v.x * 0.3f * upper, 0.5f * span * upper, v.z * 0.3f * upper));
  }
  mesh->AddBlendShape(std::move(shape));
  return mesh;
}

// Shared per kind, like the plain primitives.
std::shared_ptr<const Mesh> WithStretchShape(PrimitiveType type) {
  // One slot for each PrimitiveType value, None included; a new kind needs both sevens raised.
  static std::shared_ptr<const Mesh> built[7];
  const int index = static_cast<int>(type);
  if (index <= 0 || index >= 7) return nullptr;
  if (!built[index]) built[index] = BuildWithStretchShape(type);
  return built[index];
}

}  // namespace

// The blended mesh is not copied; the copy starts dirty and mixes its own.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other), primitive(other.primitive), mesh_(other.mesh_),
      builtFor_(other.builtFor_), weights_(other.weights_) {}

// The primitive field can be written directly, so a change is noticed here by comparing it with
// the kind last built.
const Mesh* SkinnedMeshRenderer::sharedMesh() {
  if (builtFor_ != primitive || (!mesh_ && primitive != PrimitiveType::None)) {
    mesh_ = WithStretchShape(primitive);
    builtFor_ = primitive;
    blendDirty_ = true;
  }
  return mesh_.get();
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Both become None so that sharedMesh() sees nothing to rebuild and keeps the given mesh.
  primitive = PrimitiveType::None;
  builtFor_ = PrimitiveType::None;
  blendDirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  // Going through sharedMesh() builds a pending primitive first, so its shape count is known
  // before any draw.
  const Mesh* mesh = sharedMesh();
  if (!mesh || index < 0 || index >= mesh->blendShapeCount()) return;
  if (weights_.size() < static_cast<size_t>(mesh->blendShapeCount())) {
    weights_.resize(mesh->blendShapeCount(), 0.f);
  }
  if (weights_[index] == weight) return;
  weights_[index] = weight;
  blendDirty_ = true;
}

const Mesh* SkinnedMeshRenderer::renderMesh() {
  const Mesh* source = sharedMesh();
  if (!source) return nullptr;
  const bool anyWeight = std::any_of(weights_.begin(), weights_.end(),
                                     [](float w) { return w != 0.f; });
  if (!anyWeight || !source->IsWellFormed()) return source;
  if (!blendDirty_ && blendedFor_ == source->version()) return &blended_;
  // Blend once when a weight or the source changes, not every frame.
  std::vector<Vector3> vertices = source->vertices();
  std::vector<Vector3> normals = source->normals();
  const bool moveNormals = normals.size() == vertices.size();
  for (int s = 0; s < source->blendShapeCount() && s < static_cast<int>(weights_.size()); ++s) {
    // A weight of 50 applies half of each offset; 150 counts as 100.
    const float w = std::clamp(weights_[s], 0.f, 100.f) / 100.f;
    if (w == 0.f) continue;
    const BlendShape& shape = source->blendShapes()[s];
    for (size_t i = 0; i < vertices.size(); ++i) vertices[i] += shape.deltaVertices[i] * w;
    if (moveNormals && shape.deltaNormals.size() == normals.size()) {
      for (size_t i = 0; i < normals.size(); ++i) normals[i] += shape.deltaNormals[i] * w;
    }
  }
  // Weights do not affect triangles, UVs or colours, so a change of weight alone reuses the
  // earlier copies.
  if (blendedFor_ != source->version()) {
    blended_.SetTriangles(source->triangles());
    blended_.SetUVs(source->uv());
    blended_.SetColors(source->colors());
  }
  blended_.SetVertices(std::move(vertices));
  if (moveNormals) {
    // Added offsets change the length, so each normal is brought back to unit length.
    for (Vector3& n : normals) n = glm::normalize(n);
    blended_.SetNormals(std::move(normals));
  } else {
    blended_.RecalculateNormals();
  }
  blendedFor_ = source->version();
  blendDirty_ = false;
  return &blended_;
}

ENGINE_COMPONENT(SkinnedMeshRenderer) {
  t.base<Renderer>().field("mesh", &SkinnedMeshRenderer::primitive);
}

}  // namespace engine
