#pragma once
// What the navigation service keeps per surface: the cached mesh and the crowd of agents
// walking it. Internal to the navigation module.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/crowd_config.h"
#include "engine/nav/nav_mesh_data.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

struct NavSurfaceState {
  NavMeshSurface* component = nullptr;  // removed from the service when it is destroyed
  std::unique_ptr<NavMeshData> mesh;
  std::string buildError;
  bool built = false;   // a build was tried (it may have failed)
  bool active = false;  // the surface's object is active and the component enabled
  nav::CrowdPtr crowd;
  int capacity = 0;
  std::vector<NavMeshAgent*> agents;  // in the crowd, in the order they joined
};

}  // namespace engine
