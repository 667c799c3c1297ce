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

  NavMeshBuildSettings settings() const;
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
