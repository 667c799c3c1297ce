/*
 * Derives the covered box from the renderer on the same object, and lists the area in the registry
 * while it is enabled.
 */
#include "engine/render/shadow_area.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"

namespace engine {

const Renderer* ShadowArea::ground() const { return gameObject().GetComponent<Renderer>(); }

Bounds ShadowArea::area() const {
  Renderer* renderer = gameObject().GetComponent<Renderer>();
  if (!renderer) return {};
  Bounds box = renderer->bounds();
  // Half the height goes to each so the bottom stays put: a flat floor at y 0 with height 4 spans
  // 0 to 4.
  box.center.y += height * 0.5f;
  box.extents.y += height * 0.5f;
  return box;
}

void ShadowArea::OnEnable() { world().service<RenderRegistry>().Add(this); }
void ShadowArea::OnDisable() { world().service<RenderRegistry>().Remove(this); }

ENGINE_COMPONENT(ShadowArea) {
  t.field("height", &ShadowArea::height).field("mapSize", &ShadowArea::mapSize);
}

}  // namespace engine
