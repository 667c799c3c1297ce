#pragma once
// How the engine's agents are steered by DetourCrowd: one place for the crowd's avoidance
// settings and the per-agent parameters, so anything that drives a raw crowd for comparison
// steers exactly as the agents do.
#include <DetourCrowd.h>

#include <memory>

namespace engine {
class NavMeshData;
}

namespace engine::nav {

struct CrowdDeleter {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

// A crowd on `mesh` with room for `capacity` agents; null if Detour cannot set it up.
CrowdPtr MakeCrowd(const NavMeshData& mesh, int capacity);

dtCrowdAgentParams AgentParams(float radius, float height, float speed, float acceleration);

}  // namespace engine::nav
