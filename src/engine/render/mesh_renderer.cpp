/*
 * Finds the mesh through the object's MeshFilter, keeping the filter but asking it for its mesh on
 * each call, so a swapped mesh shows.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_filter.h"

namespace engine {

const Mesh* MeshRenderer::renderMesh() {
  MeshFilter* filter = filter_.get();
  if (!filter) {
    filter = GetComponent<MeshFilter>();
    filter_ = filter;
  }
  return filter ? filter->sharedMesh() : nullptr;
}

ENGINE_COMPONENT(MeshRenderer) { t.base<Renderer>(); }

}  // namespace engine
