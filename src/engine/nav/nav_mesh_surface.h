#pragma once
// Marks an object (a level) whose static solid colliders make a navigation mesh. The mesh is
// built the first time something needs it and kept for the object; BuildNavMesh builds it
// again. While the object is active, its mesh answers NavMesh queries and carries the agents
// placed on it.
#include <string>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace engine {

class NavMeshData;

class NavMeshSurface : public Component {
 public:
  float agentRadius = NavMeshBuildSettings{}.agentRadius;
  float agentHeight = NavMeshBuildSettings{}.agentHeight;
  float agentClimb = NavMeshBuildSettings{}.agentClimb;
  float agentSlope = NavMeshBuildSettings{}.agentSlope;
  float voxelSize = NavMeshBuildSettings{}.voxelSize;
  float minRegionArea = NavMeshBuildSettings{}.minRegionArea;
  // A child (a path of names, such as a level's spawn point) that stands on the walkable
  // ground; only the mesh joined to the ground under it is kept. Empty: all of it is kept.
  std::string walkableFrom;

  // The build settings, the position of `walkableFrom` included; false with `error` set when
  // `walkableFrom` names no child.
  bool BuildSettings(NavMeshBuildSettings& settings, std::string& error) const;
  // The cached mesh, built now if there is none yet; null if it cannot be built.
  NavMeshData* navMeshData();
  // Replaces the cached mesh with one built from the colliders as they are now.
  void BuildNavMesh();
  // Why the last build made no mesh (empty after a good build).
  const std::string& buildError();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
