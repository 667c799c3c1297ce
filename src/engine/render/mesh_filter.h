#pragma once
// Holds the mesh a MeshRenderer on the same object draws: a built-in shape chosen in data, or a
// mesh set by code. `mesh()` gives this filter its own copy to change (vertex colours...).
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter& other);

  PrimitiveType primitive = PrimitiveType::None;  // used while no mesh is set

  const Mesh* sharedMesh() const;
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  Mesh& mesh();

 private:
  std::shared_ptr<const Mesh> shared_;
  MeshPtr own_;  // the copy mesh() made, while it is the one in use
};

}  // namespace engine
