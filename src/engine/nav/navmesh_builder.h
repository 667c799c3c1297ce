#pragma once
// Turns a triangle soup into a Detour navigation mesh with Recast.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/nav/nav_mesh_build_settings.h"

class dtNavMesh;

namespace engine::nav {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

// `triangles` holds three world-space vertices per triangle, counter-clockwise seen from the
// side the face looks at. Null with `error` set when nothing walkable comes out or the
// settings or geometry cannot be built.
DetourMeshPtr BuildDetourMesh(const std::vector<Vector3>& triangles,
                              const NavMeshBuildSettings& settings, std::string& error);

}  // namespace engine::nav
