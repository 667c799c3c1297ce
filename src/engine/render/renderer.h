#pragma once
// Base of everything that draws a mesh with a material. `sharedMaterial` may be shared by many
// renderers; `material()` gives this renderer its own copy on first use, as code that tints one
// object expects.
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);

  MaterialPtr sharedMaterial;

  Material& material();
  // The mesh to draw this frame (null: nothing to draw).
  virtual const Mesh* renderMesh() = 0;
  // World-space box around the mesh; empty when there is no mesh.
  Bounds bounds();

  void OnEnable() override;
  void OnDisable() override;

 private:
  const Material* ownMaterial_ = nullptr;  // the copy material() made, while it is in use
};

}  // namespace engine
