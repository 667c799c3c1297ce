#pragma once
// Navigation queries in the engine's usual spelling, over the meshes of the current world's
// active surfaces.
#include "engine/math/types.h"
#include "engine/nav/nav_mesh_types.h"

namespace engine {

class NavMesh {
 public:
  static constexpr int AllAreas = nav_areas::AllAreas;

  // The nearest mesh point within `maxDistance` of `sourcePosition`.
  static bool SamplePosition(const Vector3& sourcePosition, float maxDistance, int areaMask,
                             NavMeshHit& hit);
  // A random point reachable over the mesh from near `center`, within `radius` of it.
  static bool RandomPoint(const Vector3& center, float radius, int areaMask, NavMeshHit& hit);
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            int areaMask, NavMeshPath& path);
};

}  // namespace engine
