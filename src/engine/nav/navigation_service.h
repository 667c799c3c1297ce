#pragma once
// The world's navigation: the meshes of its surfaces (built once each, when first needed),
// the queries over the active ones, and the agents, stepped each frame with the other
// advancing systems.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_types.h"

namespace engine {

class NavMeshAgent;
class NavMeshData;
class NavMeshSurface;
struct NavSurfaceState;

class NavigationService : public Service {
 public:
  // The step's place among the advancing systems.
  static constexpr int kAdvanceOrder = 10;

  explicit NavigationService(World& world);
  ~NavigationService() override;

  // Meshes.
  NavMeshData* MeshOf(NavMeshSurface& surface);
  void Rebuild(NavMeshSurface& surface);
  const std::string& BuildErrorOf(NavMeshSurface& surface);
  void SurfaceEnabled(NavMeshSurface& surface);
  void SurfaceDisabled(NavMeshSurface& surface);
  void SurfaceDestroyed(NavMeshSurface& surface);

  // Queries over the meshes of the active surfaces (see NavMeshData).
  bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit);
  bool RandomPoint(const Vector3& center, float radius, int areaMask, NavMeshHit& hit);
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                     NavMeshPath& path);
  std::vector<NavMeshPolygon> ActivePolygons();

  // Agents join in their object's position at the next step.
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vector3& position);

 private:
  NavSurfaceState& StateOf(NavMeshSurface& surface);
  NavMeshData* EnsureBuilt(NavSurfaceState& state);
  // The active surface whose mesh is nearest `point`, within `maxDistance`.
  NavSurfaceState* NearestSurface(const Vector3& point, float maxDistance, int areaMask,
                                  NavMeshHit& hit);
  void Step();
  void PlacePending();
  bool FindPlacement(NavMeshAgent& agent, const Vector3& position, NavSurfaceState*& where,
                     Vector3& meshPoint);
  bool Place(NavMeshAgent& agent, const Vector3& position);
  bool Join(NavSurfaceState& state, NavMeshAgent& agent, const Vector3& meshPoint);
  void Leave(NavMeshAgent& agent);
  void ResetCrowd(NavSurfaceState& state, int capacity);
  void Unplace(NavSurfaceState& state);

  World& world_;
  int phaseCallback_ = 0;
  std::vector<std::unique_ptr<NavSurfaceState>> surfaces_;
  std::vector<NavMeshAgent*> pending_;  // enabled but not yet on a mesh
};

}  // namespace engine
