#pragma once
// The sun's shadow map covers a fixed box (the active level), not the camera's view: the map
// then never moves while the level is played, so shadow edges do not crawl as the camera turns.
#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

// World -> the shadow map's clip space for a sun shining along `sunDirection`: an orthographic
// view along the sun whose x, y and depth ranges are exactly the box's projection, so every point
// of `area` lands inside [-1, 1] on all three axes and the box's outline touches the map's edges.
Matrix4x4 FitSunShadow(const Bounds& area, const Vector3& sunDirection);

}  // namespace engine
