/*
 * Lists the component in the world's RenderRegistry while it is enabled, where frame planning
 * picks it up.
 */
#include "engine/render/atmosphere.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

void Atmosphere::OnEnable() { world().service<RenderRegistry>().Add(this); }
void Atmosphere::OnDisable() { world().service<RenderRegistry>().Remove(this); }

// Values are kept as given; frame planning raises `fogEnd` to at least `fogStart` + 0.001 and
// clamps `fogDensity` to 0..1.
ENGINE_COMPONENT(Atmosphere) {
  t.field("zenithColor", &Atmosphere::zenithColor)
      .field("horizonColor", &Atmosphere::horizonColor)
      .field("fogColor", &Atmosphere::fogColor)
      .field("fogStart", &Atmosphere::fogStart)
      .field("fogEnd", &Atmosphere::fogEnd)
      .field("fogDensity", &Atmosphere::fogDensity);
}

}  // namespace engine
