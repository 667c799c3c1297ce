#pragma once
// One built navigation mesh and the queries on it: nearest point, random reachable point,
// paths. Built from world-space triangles; the queries take and give world positions.
#include <DetourNavMesh.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/nav_mesh_types.h"
#include "engine/nav/navmesh_builder.h"

class dtNavMeshQuery;

namespace engine {

class NavMeshData {
 public:
  // Null with `error` set when no mesh can be made (see nav::BuildDetourMesh).
  static std::unique_ptr<NavMeshData> Build(const std::vector<Vector3>& triangles,
                                            const NavMeshBuildSettings& settings,
                                            std::string& error);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  const NavMeshBuildSettings& settings() const { return settings_; }

  // The nearest point of the mesh (areas in `areaMask`) within `maxDistance` of `point`.
  bool SamplePosition(const Vector3& point, float maxDistance, int areaMask,
                      NavMeshHit& hit) const;
  // A random point reachable from the mesh point nearest `center`, within `radius` of it
  // (measured across the ground). Draws from the engine's random numbers.
  bool RandomPoint(const Vector3& center, float radius, int areaMask, NavMeshHit& hit) const;
  // The corners of the shortest path between the mesh points nearest `source` and `target`.
  // False when either end is off the mesh; a partial path when `target` cannot be reached.
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                     NavMeshPath& path) const;
  std::vector<NavMeshPolygon> Polygons() const;
  // The polygon holding the mesh point nearest `point` within `maxDistance`, and that point.
  bool NearestPolygon(const Vector3& point, float maxDistance, int areaMask, dtPolyRef& ref,
                      NavMeshHit& hit) const;

  // Detour's objects, for the agents' crowd.
  dtNavMesh& detourMesh() const { return *mesh_; }
  dtNavMeshQuery& detourQuery() const { return *query_; }
  // How far around a point the agents and path ends look for the mesh.
  Vector3 placementExtents() const;

 private:
  NavMeshData(nav::DetourMeshPtr mesh, const NavMeshBuildSettings& settings);
  // Clears the flags of every polygon not joined to one under the settings' walkableFrom
  // points, which takes it out of every query. False with `error` set when none of the points
  // is on the mesh.
  bool KeepGroundJoinedToAnchors(std::string& error);

  NavMeshBuildSettings settings_;
  nav::DetourMeshPtr mesh_;
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
};

}  // namespace engine
