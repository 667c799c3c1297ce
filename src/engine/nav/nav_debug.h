#pragma once
// The navigation mesh as polygons, for a debug renderer.
#include <vector>

#include "engine/nav/nav_mesh_types.h"

namespace engine {

class World;

namespace nav {

// Every polygon of the meshes of the world's active surfaces (built now if need be).
std::vector<NavMeshPolygon> NavMeshPolygons(World& world);

}  // namespace nav
}  // namespace engine
