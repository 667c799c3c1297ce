/*
 * Gives a renderer its private material on demand, computes its world box and lists it in the
 * world's registry while it is enabled.
 */
#include "engine/render/renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/material_library.h"
#include "engine/render/render_registry.h"

namespace engine {

// A copy shares the material reference and owns none of it, so neither changes the other's.
Renderer::Renderer(const Renderer& other) : Component(other), sharedMaterial(other.sharedMaterial) {}

// The copy is recognised by address: once other code assigns a different sharedMaterial, the
// comparison fails and the next call copies that one.
Material& Renderer::material() {
  if (!sharedMaterial || sharedMaterial.get() != ownMaterial_) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                    : std::make_shared<Material>();
    sharedMaterial->name += " (Instance)";
    ownMaterial_ = sharedMaterial.get();
  }
  return *sharedMaterial;
}

Bounds Renderer::bounds() {
  const Mesh* mesh = renderMesh();
  if (!mesh) return {};
  const Matrix4x4& m = transform().localToWorldMatrix();
  const Bounds& local = mesh->bounds();
  Bounds world;
  world.center = Vector3(m * Vector4(local.center, 1.f));
  // Matrices are indexed column first. Summing absolute values gives the box around the rotated
  // box: extents of 0.5 turned 45 degrees about y become about 0.707 in x and z.
  for (int row = 0; row < 3; ++row) {
    world.extents[row] = std::abs(m[0][row]) * local.extents.x +
                         std::abs(m[1][row]) * local.extents.y +
                         std::abs(m[2][row]) * local.extents.z;
  }
  return world;
}

// Registers as a Renderer, so derived kinds share one list; an override must call this to stay
// listed.
void Renderer::OnEnable() { world().service<RenderRegistry>().Add(this); }
void Renderer::OnDisable() { world().service<RenderRegistry>().Remove(this); }

ENGINE_COMPONENT(Renderer) {
  t.customField("material", &Renderer::sharedMaterial,
                std::function<std::string(MaterialPtr&, const nlohmann::json&)>(
                    &ReadMaterialField));
}

}  // namespace engine
