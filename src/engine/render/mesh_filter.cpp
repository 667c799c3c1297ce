/*
 * Decides which mesh a filter shows and copies it on first write. shared_ is the mesh in use, with
 * the built-in shape standing in while it is null. mesh() swaps in a private copy that own_ keeps
 * writable, and SetSharedMesh lets go of that copy.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/type_registry.h"

namespace engine {

// A copy draws the same mesh; it makes its own copy when it first changes it.
MeshFilter::MeshFilter(const MeshFilter& other)
    : Component(other), primitive(other.primitive), shared_(other.shared_) {}

const Mesh* MeshFilter::sharedMesh() const {
  return shared_ ? shared_.get() : SharedPrimitiveMesh(primitive).get();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  shared_ = std::move(mesh);
  own_.reset();
}

Mesh& MeshFilter::mesh() {
  // Later calls find both pointers equal and return the same copy, so edits add up.
  if (!own_ || shared_.get() != own_.get()) {
    const Mesh* current = sharedMesh();
    own_ = current ? std::make_shared<Mesh>(*current) : std::make_shared<Mesh>();
    shared_ = own_;
  }
  return *own_;
}

ENGINE_ENUM(PrimitiveType, {{"None", 0}, {"Cube", 1}, {"Sphere", 2}, {"Capsule", 3},
                            {"Cylinder", 4}, {"Plane", 5}, {"Quad", 6}});

ENGINE_COMPONENT(MeshFilter) { t.field("mesh", &MeshFilter::primitive); }

}  // namespace engine
