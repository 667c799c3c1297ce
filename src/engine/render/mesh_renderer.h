#pragma once
#include "engine/core/handle.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  const Mesh* renderMesh() override;

 private:
  Ref<MeshFilter> filter_;  // found once, looked up again only if it goes away
};

}  // namespace engine
