/*
 * Connects a surface component to the world's navigation service, which holds the mesh, the build
 * error and the active state; the component itself carries only settings. The service calls back
 * into BuildSettings when it builds, so edited fields take effect at the next build.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_service.h"

namespace engine {

bool NavMeshSurface::BuildSettings(NavMeshBuildSettings& settings, std::string& error) const {
  // The values are matched by position with the struct's fields; as the first six are all floats,
  // a changed order would still compile.
  settings = {agentRadius, agentHeight, agentClimb, agentSlope, voxelSize, minRegionArea, {}};
  if (walkableFrom.empty()) return true;
  const Transform* anchor = transform().Find(walkableFrom);
  if (!anchor) {
    error = "walkableFrom: there is no child \"" + walkableFrom + "\"";
    return false;
  }
  // The anchor's position is read at build time; moving it later changes nothing until a rebuild.
  settings.walkableFrom.push_back(anchor->position());
  return true;
}

NavMeshData* NavMeshSurface::navMeshData() { return world().service<NavigationService>().MeshOf(*this); }

void NavMeshSurface::BuildNavMesh() { world().service<NavigationService>().Rebuild(*this); }

const std::string& NavMeshSurface::buildError() {
  return world().service<NavigationService>().BuildErrorOf(*this);
}

void NavMeshSurface::OnEnable() { world().service<NavigationService>().SurfaceEnabled(*this); }

void NavMeshSurface::OnDisable() {
  // Unlike OnEnable, this accepts a world without the service and then does nothing.
  if (auto* service = world().findService<NavigationService>()) service->SurfaceDisabled(*this);
}

void NavMeshSurface::OnDestroy() {
  if (auto* service = world().findService<NavigationService>()) service->SurfaceDestroyed(*this);
}

ENGINE_COMPONENT(NavMeshSurface) {
  t.field("agentRadius", &NavMeshSurface::agentRadius)
      .field("agentHeight", &NavMeshSurface::agentHeight)
      .field("agentClimb", &NavMeshSurface::agentClimb)
      .field("agentSlope", &NavMeshSurface::agentSlope)
      .field("voxelSize", &NavMeshSurface::voxelSize)
      .field("minRegionArea", &NavMeshSurface::minRegionArea)
      .field("walkableFrom", &NavMeshSurface::walkableFrom)
      .method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

}  // namespace engine
