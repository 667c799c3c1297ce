#pragma once
// Where a level's viewpoint stands so the gameplay camera, set up on it, shows the whole maze:
// south of the maze, looking north and down at a fixed pitch, as near as it can be with every
// corner of the maze (floor and wall tops) inside the picture and the maze centred in it.
#include "engine/math/types.h"

namespace game {

struct ViewpointSettings {
  float pitchDegrees = 60.f;
  // The gameplay camera's vertical field of view, degrees (the scene's camera must match).
  float fieldOfViewDegrees = 65.f;
  // The narrowest picture the maze must fit: the game's landscape layout, width over height.
  float aspect = 16.f / 9.f;
  // Share of the picture, on each side, left free around the maze.
  float margin = 0.04f;
};

struct Viewpoint {
  engine::Vector3 position{0.f};
  engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
};

// For a maze `width` x `depth` units centred on the origin, walls `wallHeight` tall, in the
// level's own space.
Viewpoint FitLevelViewpoint(float width, float depth, float wallHeight,
                            const ViewpointSettings& settings = {});

// Whether `point` lies inside the picture of a camera at `viewpoint` (no margin), for checking.
bool ViewpointSees(const Viewpoint& viewpoint, const engine::Vector3& point,
                   const ViewpointSettings& settings = {});

}  // namespace game
