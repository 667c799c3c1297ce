#pragma once
// Lights. The renderer uses the brightest enabled directional light as the sun (shining along
// its object's +z) and a few point lights; ambient light comes from RenderSettings.
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.f, 0.96f, 0.9f, 1.f};
  float intensity = 1.f;
  float range = 10.f;  // point lights

  void OnEnable() override;
  void OnDisable() override;
};

// The scene's ambient light: a sky colour from above blending into a ground colour from below,
// which keeps faces turned away from the sun readable.
class RenderSettings : public Component {
 public:
  Color ambientSkyColor{0.62f, 0.66f, 0.74f, 1.f};
  Color ambientGroundColor{0.36f, 0.34f, 0.32f, 1.f};
  float ambientIntensity = 1.f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
