#pragma once
// How a navigation mesh is cut out of a level's geometry: the size of the agents that walk it
// and the resolution of the voxel grid it is built on.
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;   // the mesh keeps this far from walls
  float agentHeight = 2.f;    // lower overhangs are not walkable
  float agentClimb = 0.4f;    // the highest step an agent walks up
  float agentSlope = 45.f;    // degrees; steeper ground is not walkable
  float voxelSize = 1.f / 6.f;  // horizontal cell; vertical cells are half as tall
  float minRegionArea = 2.f;  // square units; smaller islands are dropped
  // World points on the ground the characters walk. When given, only the mesh joined to the
  // ground under them is kept: islands no one can walk to (the tops of walls) are dropped, so
  // no query, path or agent ever uses them.
  std::vector<Vector3> walkableFrom;

  // Empty when the settings can build a mesh, otherwise what is wrong with them.
  std::string Validate() const;
};

}  // namespace engine
