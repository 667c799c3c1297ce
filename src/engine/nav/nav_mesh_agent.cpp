/*
 * Moves a game object over the navigation mesh as one agent of a Detour crowd. SetDestination only
 * records the goal; BeforeCrowdStep passes changed settings and a pending request to the crowd,
 * and AfterCrowdStep checks for arrival and copies the crowd's position and heading to the
 * transform. Both require surface_ to be set, which marks an agent that is in a crowd. The flags
 * hasDestination_, needsRequest_, arrived_ and pathFailed_ carry the goal's state between calls,
 * so a goal outlives a stop or a time outside the crowd.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/nav/navigation_service.h"
#include "engine/nav/nav_surface_state.h"

namespace engine {
namespace {

// Closer than this to the end of its path an agent has arrived, whatever its stopping distance.
constexpr float kArrivalTolerance = 0.05f;
// Slower than this an agent keeps facing where it was facing.
constexpr float kTurnSpeed = 0.01f;
// Detour's crowd needs a body to steer.
constexpr float kMinimumSize = 0.01f;
// Destinations farther than this from every polygon are out of reach.
constexpr float kFarthestDestination = 64.f;
// The crowd slows an agent down within this many radii of its goal...
constexpr float kCrowdSlowDownRadii = 2.f;
// ...which an agent without auto-braking offsets, up to this factor.
constexpr float kMaxSpeedBoost = 10.f;
constexpr int kMaxRemainingCorners = 256;

// The two waiting states count because Detour may already steer along a partial path while the
// full search is under way.
bool Following(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_VALID ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Overlaps with Following in the waiting states, so hasPath and pathPending can both be true.
bool Searching(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// Scales v in place to at most `limit`: length 4 with limit 2 is halved. A zero vector with limit
// 0 is left alone.
void ClampSpeed(float* v, float limit) {
  float length = dtVlen(v);
  if (length > limit) dtVscale(v, v, length > 0.f ? limit / length : 0.f);
}

// Clears the desired velocities as well as the actual one, so no earlier steering result is left
// in the agent.
void Halt(dtCrowdAgent& agent) {
  dtVset(agent.vel, 0, 0, 0);
  dtVset(agent.nvel, 0, 0, 0);
  dtVset(agent.dvel, 0, 0, 0);
}

}  // namespace

// Copies the settings only. Destination, crowd slot and progress flags keep their defaults, so a
// copy never claims the original's place in a crowd.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      radius(other.radius),
      height(other.height),
      isStopped(other.isStopped) {}

void NavMeshAgent::OnEnable() {
  // Each enabling may warn again, once.
  warnedOffMesh_ = false;
  world().service<NavigationService>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  // Looks the service up without insisting on it: when there is none, there is no crowd to leave.
  if (auto* service = world().findService<NavigationService>()) service->RemoveAgent(*this);
}

// Reports the point that was asked for, not pathEnd_, the point on the mesh that the agent really
// heads for.
Vector3 NavMeshAgent::destination() const {
  return hasDestination_ ? destination_ : transform().position();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) return false;
  // Callers that set their destination every frame cost a path search only when it moves.
  if (hasDestination_ && !pathFailed_ && !arrived_ && math::Approximately(target, destination_)) return true;
  destination_ = target;
  hasDestination_ = true;
  // The request itself waits for the next BeforeCrowdStep, so this also works before the agent has
  // joined a crowd. A repeated target after a failure or an arrival gets here too and is tried
  // afresh.
  needsRequest_ = true;
  arrived_ = false;
  pathFailed_ = false;
  return true;
}

void NavMeshAgent::ResetPath() {
  // Clearing needsRequest_ as well keeps a goal that was not yet sent from going out on the next
  // step.
  hasDestination_ = needsRequest_ = arrived_ = pathFailed_ = false;
  if (surface_) surface_->crowd->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  return world().service<NavigationService>().Warp(*this, position);
}

Vector3 NavMeshAgent::velocity() const {
  return surface_ ? ToVector(surface_->crowd->getAgent(crowdIndex_)->vel) : Vector3(0.f);
}

bool NavMeshAgent::hasPath() const {
  if (!surface_ || !hasDestination_ || pathFailed_) return false;
  // An agent that has arrived has no target left in the crowd, so arrived_ has to answer for it.
  return arrived_ || Following(surface_->crowd->getAgent(crowdIndex_)->targetState);
}

bool NavMeshAgent::pathPending() const {
  if (!hasDestination_ || pathFailed_) return false;
  return needsRequest_ || (surface_ && Searching(surface_->crowd->getAgent(crowdIndex_)->targetState));
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_ || pathFailed_) return 0.f;
  // Infinity keeps a caller that compares this with a stopping distance from taking an unfinished
  // search for an arrival.
  if (pathPending() || !surface_) return std::numeric_limits<float>::infinity();
  // Arrival may come short of the end by the stopping distance, so the gap that is left is
  // measured directly.
  if (arrived_) return glm::length(pathEnd_ - transform().position());
  const dtCrowdAgent& agent = *surface_->crowd->getAgent(crowdIndex_);
  if (!Following(agent.targetState)) return 0.f;
  // The corridor's straight path, measured when asked rather than every frame.
  float corners[3 * kMaxRemainingCorners];
  int count = 0;
  const dtPathCorridor& corridor = agent.corridor;
  if (dtStatusFailed(surface_->mesh->detourQuery().findStraightPath(
          agent.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), corners,
          nullptr, nullptr, &count, kMaxRemainingCorners))) {
    return std::numeric_limits<float>::infinity();
  }
  float distance = 0.f;
  const float* from = agent.npos;
  // Adds up the legs from the agent through each corner in turn; the last corner is the end unless
  // the path has more than kMaxRemainingCorners.
  for (int i = 0; i < count; ++i) {
    distance += dtVdist(from, &corners[3 * i]);
    from = &corners[3 * i];
  }
  return distance;
}

// Raises radius and height to kMinimumSize and negative speed or acceleration to 0; the public
// fields keep what was set.
dtCrowdAgentParams NavMeshAgent::CrowdParams() const {
  return nav::AgentParams(std::max(radius, kMinimumSize), std::max(height, kMinimumSize),
                          std::max(speed, 0.f), std::max(acceleration, 0.f));
}

// Takes the current settings as already sent and the current pose as already seen, so the first
// ApplySettings and MovedByHand after it report only later changes.
void NavMeshAgent::Joined() {
  sentSpeed_ = speed;
  sentAcceleration_ = acceleration;
  sentRadius_ = radius;
  sentHeight_ = height;
  writtenPose_ = transform().poseVersion();
}

void NavMeshAgent::LeftCrowd() {
  surface_ = nullptr;
  crowdIndex_ = -1;
  // Whatever it was heading for is asked for again when it rejoins.
  needsRequest_ = hasDestination_ && !arrived_ && !pathFailed_;
}

void NavMeshAgent::WarnOffMesh() {
  if (warnedOffMesh_) return;
  warnedOffMesh_ = true;
  log::Warning("NavMeshAgent on \"" + gameObject().name +
               "\" is not near an active navigation mesh; it waits until it is");
}

// Compares versions rather than positions, against the one noted by Joined or at the end of
// AfterCrowdStep.
bool NavMeshAgent::MovedByHand() const { return transform().poseVersion() != writtenPose_; }

void NavMeshAgent::ApplySettings() {
  // Compares the raw fields with those last sent, so an unchanged agent costs no crowd update.
  if (speed == sentSpeed_ && acceleration == sentAcceleration_ && radius == sentRadius_ &&
      height == sentHeight_) {
    return;
  }
  dtCrowd& crowd = *surface_->crowd;
  dtCrowdAgentParams params = CrowdParams();
  crowd.updateAgentParameters(crowdIndex_, &params);
  if (speed < sentSpeed_) {
    // Slower at once, not after braking down to the new speed.
    dtCrowdAgent& agent = *crowd.getEditableAgent(crowdIndex_);
    ClampSpeed(agent.vel, params.maxSpeed);
    ClampSpeed(agent.nvel, params.maxSpeed);
    ClampSpeed(agent.dvel, params.maxSpeed);
  }
  sentSpeed_ = speed;
  sentAcceleration_ = acceleration;
  sentRadius_ = radius;
  sentHeight_ = height;
}

void NavMeshAgent::SendDestination() {
  needsRequest_ = false;
  arrived_ = false;
  const NavMeshData& mesh = *surface_->mesh;
  // With radius 0.5 the first search reaches 1 unit; only if it finds nothing does the second
  // reach 64.
  dtPolyRef ref = 0;
  NavMeshHit hit;
  // Most destinations are on the mesh (a character, a sampled point): look close by first.
  if (!mesh.NearestPolygon(destination_, std::max(radius, kMinimumSize) * 2.f, nav_areas::AllAreas,
                           ref, hit) &&
      !mesh.NearestPolygon(destination_, kFarthestDestination, nav_areas::AllAreas, ref, hit)) {
    // Stops further attempts until SetDestination or ResetPath clears it. The old target is
    // dropped so the agent does not carry on towards it.
    pathFailed_ = true;
    surface_->crowd->resetMoveTarget(crowdIndex_);
    return;
  }
  pathEnd_ = hit.position;
  surface_->crowd->requestMoveTarget(crowdIndex_, ref, &pathEnd_.x);
}

// Detour's crowd always eases into the goal; without auto-braking the agent asks for as much
// more speed as the crowd takes away, so it arrives at full speed.
void NavMeshAgent::AdjustApproachSpeed() {
  dtCrowd& crowd = *surface_->crowd;
  const dtCrowdAgent& agent = *crowd.getAgent(crowdIndex_);
  float boost = 1.f;
  const int n = agent.ncorners;
  // The distance to the goal is known only when the last corner the crowd sees is the end of the
  // path.
  if (!autoBraking && agent.targetState == DT_CROWDAGENT_TARGET_VALID && n > 0 &&
      (agent.cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) {
    float slowDown = agent.params.radius * kCrowdSlowDownRadii;
    float toGoal = dtVdist2D(agent.npos, &agent.cornerVerts[3 * (n - 1)]);
    // With radius 0.5 slowing starts 1 unit out: at 0.25 the boost is 4, and at 0.05 it would be
    // 20 but is held to 10.
    if (toGoal < slowDown) boost = std::min(slowDown / std::max(toGoal, 1e-4f), kMaxSpeedBoost);
  }
  float wanted = std::max(speed, 0.f) * boost;
  // Compared with the crowd's own value, so this also takes the boost back once it no longer
  // applies.
  if (agent.params.maxSpeed != wanted) {
    dtCrowdAgentParams params = agent.params;
    params.maxSpeed = wanted;
    crowd.updateAgentParameters(crowdIndex_, &params);
  }
}

void NavMeshAgent::BeforeCrowdStep() {
  // Runs before the stop check, so settings changed while stopped still reach the crowd.
  ApplySettings();
  dtCrowd& crowd = *surface_->crowd;
  if (isStopped) {
    dtCrowdAgent& agent = *crowd.getEditableAgent(crowdIndex_);
    if (agent.targetState != DT_CROWDAGENT_TARGET_NONE) {
      crowd.resetMoveTarget(crowdIndex_);
      // The crowd forgets the target but the agent keeps it: once isStopped is cleared, the next
      // step sends it again.
      needsRequest_ = hasDestination_ && !arrived_ && !pathFailed_;
    }
    Halt(agent);
    return;
  }
  // Must come before AdjustApproachSpeed, which reads the target state that a new request changes.
  if (needsRequest_) SendDestination();
  AdjustApproachSpeed();
}

bool NavMeshAgent::ReachedEnd(float dt) const {
  const dtCrowdAgent& agent = *surface_->crowd->getAgent(crowdIndex_);
  // While a search is still running the corners may belong to a partial path, so they cannot prove
  // an arrival.
  if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  float remaining = 0.f;
  const int n = agent.ncorners;
  if (n == 0) {
    // Without corners the straight distance to the corridor's target stands in for the path
    // length.
    remaining = dtVdist(agent.npos, agent.corridor.getTarget());
  } else if (agent.cornerFlags[n - 1] & DT_STRAIGHTPATH_END) {
    const float* from = agent.npos;
    for (int i = 0; i < n; ++i) {
      remaining += dtVdist(from, &agent.cornerVerts[3 * i]);
      from = &agent.cornerVerts[3 * i];
    }
  } else {
    return false;  // more turns ahead than the crowd looks at
  }
  float arrival = std::max(stoppingDistance, kArrivalTolerance);
  // An agent that does not brake could step over a small radius: at speed 6 and dt 0.02 it covers
  // 0.12 a step, more than the tolerance of 0.05.
  if (!autoBraking) arrival = std::max(arrival, speed * dt);
  return remaining <= arrival;
}

void NavMeshAgent::Turn(const Vector3& velocity, float dt) {
  // Height is dropped so that walking up a slope does not tilt the object.
  Vector3 flat(velocity.x, 0.f, velocity.z);
  float length = glm::length(flat);
  // Also keeps the division below away from zero.
  if (length < kTurnSpeed) return;
  Transform& t = transform();
  Quaternion current = t.rotation();
  Quaternion turned =
      math::RotateTowards(current, math::LookRotation(flat / length), angularSpeed * dt);
  if (turned != current) t.SetRotation(turned);
}

void NavMeshAgent::AfterCrowdStep(float dt) {
  dtCrowd& crowd = *surface_->crowd;
  dtCrowdAgent& agent = *crowd.getEditableAgent(crowdIndex_);
  // A destination set since the last request leaves needsRequest_ true, so reaching the old target
  // does not count as reaching the new one.
  if (hasDestination_ && !arrived_ && !needsRequest_ && !pathFailed_ && ReachedEnd(dt)) {
    arrived_ = true;
    crowd.resetMoveTarget(crowdIndex_);
    // Done before the velocity is read below, so an agent that has just arrived keeps its heading.
    Halt(agent);
  }
  Transform& t = transform();
  Vector3 position = ToVector(agent.npos);
  if (position != t.position()) t.SetPosition(position);
  Turn(ToVector(agent.vel), dt);
  // Taken after this method's own writes, so that MovedByHand does not mistake them for a move
  // from outside.
  writtenPose_ = t.poseVersion();
}

// Registers the settings and ResetPath under these names; the goal and crowd state are not
// registered.
ENGINE_COMPONENT(NavMeshAgent) {
  t.field("speed", &NavMeshAgent::speed)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("autoBraking", &NavMeshAgent::autoBraking)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("isStopped", &NavMeshAgent::isStopped)
      .method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
