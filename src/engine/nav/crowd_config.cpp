/*
 * Sets up Detour crowds and the parameters of the agents in them. MakeCrowd stores the avoidance
 * settings in slot kAvoidance and AgentParams points its agents at the same slot, so the two
 * belong together. Ranges scale with the agent's radius: 0.5 gives a collision range of 3 and a
 * path optimisation range of 15.
 */
#include "engine/nav/crowd_config.h"

#include "engine/nav/nav_mesh_data.h"

namespace engine::nav {
namespace {

// Neighbours and walls within this many radii steer an agent.
constexpr float kCollisionRangeInRadii = 6.f;
constexpr float kPathOptimizationInRadii = 30.f;
constexpr unsigned char kAvoidance = 0;

// Medium-quality adaptive sampling: smooth enough for a handful of characters in a corridor,
// cheap enough for hundreds.
dtObstacleAvoidanceParams AvoidanceParams() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  return p;
}

}  // namespace

CrowdPtr MakeCrowd(const NavMeshData& mesh, int capacity) {
  CrowdPtr crowd(dtAllocCrowd());
  // The mesh's agent radius is passed as the largest the crowd expects. If init fails, CrowdPtr
  // frees the crowd on return.
  if (!crowd || !crowd->init(capacity, mesh.settings().agentRadius, &mesh.detourMesh())) {
    return nullptr;
  }
  dtObstacleAvoidanceParams avoidance = AvoidanceParams();
  crowd->setObstacleAvoidanceParams(kAvoidance, &avoidance);
  return crowd;
}

dtCrowdAgentParams AgentParams(float radius, float height, float speed, float acceleration) {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  p.collisionQueryRange = radius * kCollisionRangeInRadii;
  p.pathOptimizationRange = radius * kPathOptimizationInRadii;
  // Separation is off: its weight is 0 and its flag is not among those below.
  p.separationWeight = 0.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = kAvoidance;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

}  // namespace engine::nav
