#pragma once
// Marks the box the sun's shadow map covers: the world box of this object's renderer (the ground),
// raised by `height` for what stands on it (walls, characters). Put on a level's floor, the map
// follows the active level. The ground itself only receives: nothing lies under it to shade, and
// leaving it out spares drawing the whole map's area every frame. Blob shadows inside the box
// give way to the map; outside it they stay. Without an enabled area there is no shadow map.
#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace engine {

class Renderer;

class ShadowArea : public Component {
 public:
  float height = 4.f;  // units above the renderer's box
  int mapSize = 2048;  // texels along each side of the shadow map

  // The covered box (empty when the object has no renderer).
  Bounds area() const;
  // The renderer on this object (null when there is none).
  const Renderer* ground() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
