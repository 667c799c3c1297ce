#pragma once
// The sky and the air of a scene: a screen camera that clears to a solid colour shows a gradient
// from `horizonColor` to `zenithColor` instead, and surfaces fade towards `fogColor` between
// `fogStart` and `fogEnd` units from the camera (at most `fogDensity` of the way). The last
// enabled atmosphere is used, so a level's theme can bring its own.
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class Atmosphere : public Component {
 public:
  Color zenithColor{0.38f, 0.62f, 0.92f, 1.f};
  Color horizonColor{0.78f, 0.89f, 0.97f, 1.f};
  Color fogColor{0.78f, 0.89f, 0.97f, 1.f};
  float fogStart = 35.f;
  float fogEnd = 110.f;
  float fogDensity = 0.6f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
