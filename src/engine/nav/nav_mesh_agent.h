#pragma once
// A character that walks the navigation mesh. Each frame (with the other advancing systems) it
// moves its object along the mesh towards its destination, steering around other agents, and
// turns the object toward where it goes. Disabled, it stops where it is and leaves the crowd;
// enabled again, it joins from wherever its object is then. Moving the object by hand (a
// teleporter, a tween) puts the agent where the object now is.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/types.h"

struct dtCrowdAgentParams;

namespace engine {

class NavigationService;
struct NavSurfaceState;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // units per second; a change applies from the next step
  float angularSpeed = 120.f;  // degrees per second
  float acceleration = 8.f;    // units per second squared
  float stoppingDistance = 0.f;
  bool autoBraking = true;     // slow down on the final approach instead of arriving at full speed
  float radius = 0.5f;
  float height = 2.f;
  bool isStopped = false;      // holds the agent still without forgetting its destination

  NavMeshAgent() = default;
  // A copy has the settings, not the original's destination or place in a crowd.
  NavMeshAgent(const NavMeshAgent& other);

  // Where the agent is heading (its own position when it has no destination).
  Vector3 destination() const;
  // Heads for the mesh point nearest `target`. False when the agent is not active and enabled.
  bool SetDestination(const Vector3& target);
  void ResetPath();
  // Moves the agent (and its object) to the mesh point nearest `position` at once, keeping its
  // destination. False, and nothing moves, when no mesh is near `position`.
  bool Warp(const Vector3& position);

  // Along the path from the agent to its destination; infinite while the path is being found,
  // 0 without a destination.
  float remainingDistance() const;
  Vector3 velocity() const;
  bool hasPath() const;
  bool pathPending() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationService;

  // Steps the navigation service drives.
  dtCrowdAgentParams CrowdParams() const;
  void Joined();
  void LeftCrowd();
  void WarnOffMesh();
  bool MovedByHand() const;
  void BeforeCrowdStep();
  void AfterCrowdStep(float dt);
  void SendDestination();
  void ApplySettings();
  void AdjustApproachSpeed();
  bool ReachedEnd(float dt) const;
  void Turn(const Vector3& velocity, float dt);

  // The agent's place in a crowd and its path; a copy starts outside any crowd.
  NavSurfaceState* surface_ = nullptr;
  int crowdIndex_ = -1;
  Vector3 destination_{0.f};
  Vector3 pathEnd_{0.f};           // the mesh point the crowd was sent to
  bool hasDestination_ = false;
  bool needsRequest_ = false;      // the destination is yet to be sent to the crowd
  bool arrived_ = false;           // within the stopping distance of pathEnd_
  bool pathFailed_ = false;        // no mesh near the destination
  bool warnedOffMesh_ = false;
  uint32_t writtenPose_ = 0;       // the transform's pose version after the agent last moved it
  float sentSpeed_ = 0.f, sentAcceleration_ = 0.f, sentRadius_ = 0.f, sentHeight_ = 0.f;
};

}  // namespace engine
