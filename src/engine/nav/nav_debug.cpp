/*
 * Fetches the polygons to draw from the given world's NavigationService, without keeping a copy
 * here.
 */
#include "engine/nav/nav_debug.h"

#include "engine/core/world.h"
#include "engine/nav/navigation_service.h"

namespace engine::nav {

std::vector<NavMeshPolygon> NavMeshPolygons(World& world) {
  return world.service<NavigationService>().ActivePolygons();
}

}  // namespace engine::nav
