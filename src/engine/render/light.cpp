/*
 * Keeps the world's RenderRegistry in step with the enabled lights and ambient settings: each
 * component adds itself when enabled and removes itself when disabled. The registry is handed
 * plain pointers, so every Add needs its matching Remove.
 */
#include "engine/render/light.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

void Light::OnEnable() { world().service<RenderRegistry>().Add(this); }
void Light::OnDisable() { world().service<RenderRegistry>().Remove(this); }
void RenderSettings::OnEnable() { world().service<RenderRegistry>().Add(this); }
void RenderSettings::OnDisable() { world().service<RenderRegistry>().Remove(this); }

// The numbers must stay equal to the values of the LightType enum.
ENGINE_ENUM(LightType, {{"Directional", 0}, {"Point", 1}});

ENGINE_COMPONENT(Light) {
  t.field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range);
}

ENGINE_COMPONENT(RenderSettings) {
  t.field("ambientSkyColor", &RenderSettings::ambientSkyColor)
      .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
      .field("ambientIntensity", &RenderSettings::ambientIntensity);
}

}  // namespace engine
