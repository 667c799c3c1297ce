#pragma once
// A computer seeker. It walks the navigation mesh, looks for prey with five rays, patrols to
// random points, investigates the nearest free hider when a patrol leg ends, chases what it
// sees, steers away from walls it keeps bumping into, and catches by touch. All seekers share
// one switch: while `isAction` is false every seeker stands still and catches nothing.
//
// Scene contract: the seeker's name contains "Head"; its child at index 1 is the model with the
// animator states "Idle", "CatchPlayer" and "CatchOther"; it carries a navigation agent and a
// trigger volume. The player is the object "Player" with the children "CameraHolder" (whose
// first child is the camera) and "RoaringPoint".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class Enemy : public engine::Component {
 public:
  enum class State { PATROL = 0, CHASE = 1, INVESTIGATE = 2, AVOIDWALL = 3, RUN = 4, ROAR = 5, WAIT = 6 };
  enum class AnimationState { Idle = 0, CatchPlayer = 1, CatchOther = 2 };

  // Every seeker acts (detects, moves, catches). Enabling any seeker clears it.
  inline static bool isAction = false;
  // A seeker is roaring over the caught player; the round's defeat waits for it.
  inline static bool isRoaring = false;

  engine::Ref<engine::NavMeshAgent> agent;
  std::vector<float> distanceToTargets;  // scratch: distance to each free target, in list order
  float distanceToRunFromPlayer = 12.f;

  // Patrol.
  float patrolingSpeed = 7.f;
  float patrolTimer = 0.f;   // gate; set to patrolTime on (re)entering the patrol: open at once
  float patrolTime = 0.f;
  float patrolingTimer = 0.f;
  float patrolingTime = 4.f;  // a leg lasts this long, reached or not
  float patrolRadius = 0.f;
  float randomPatrolMin = 0.f;
  float randomPatronMax = 0.f;
  engine::Vector3 desiredPosition{0.f};
  bool isPatroling = false;

  // Chase and investigation.
  float chasingSpeed = 8.5f;
  engine::Ref<engine::GameObject> target;
  float chaseTimer = 0.f;
  float chaseTime = 5.f;
  engine::Vector3 investigateSpot{0.f};
  float investigateTimer = 0.f;
  float investigateWaitTime = 3.f;
  float suspiciousDistance = 0.f;

  // Sight and wall probes.
  float heightMultiplierGround = 0.f;
  float sightDist = 100.f;
  float wallDetectorHeightMultiplier = 0.f;
  float detectorRadius = 0.f;
  bool isWallOnTheLeft = false;
  bool isWallOnTheRight = false;
  bool isWallInFront = false;

  // Wall avoidance; the offsets are kept between frames and between avoidances.
  engine::Vector3 toBehind{0.f};
  engine::Vector3 toTheLeft{0.f};
  engine::Vector3 toTheRight{0.f};
  engine::Vector3 reflection{0.f};
  float randomAvoidDistanceMin = 0.f;
  float randomAvoidDistanceMax = 0.f;
  float wallTimer = 0.f;
  float wallGoAlongTime = 0.f;
  float avoidingWallTimer = 0.f;
  float avoidingWallTime = 0.f;

  // Roar over the caught player.
  float roarTimer = 0.f;
  float roarDuration = 2.f;  // also the camera shake's length

  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> playerCamera;
  engine::Ref<engine::GameObject> playerRoaringPoint;
  engine::Ref<engine::Animator> anim;
  // The effect templates at start; later the last effect made from each.
  engine::Ref<engine::GameObject> hitSeekerEffect;
  engine::Ref<engine::GameObject> collectCoin10Effect;

  State state = State::PATROL;

  static void StartAction() { isAction = true; }
  static void EndAction() { isAction = false; }
  // A random point of the walkable ground within `distance` of a random point of the sphere of
  // that radius around `origin`. When there is none, `origin` itself: the leg does not move.
  static engine::Vector3 RandomNavSphere(const engine::Vector3& origin, float distance,
                                         int layermask);

  // Knocked out by the powered-up player's punch: effects, sound, 50 gold, off the active
  // heads, the power-up offer told, and the seeker switched off.
  void GetKilledByPlayer();
  // Cross-fades the model to the state's animation; an unknown value is logged.
  void CheckAnimation(AnimationState aState);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void ResetStatics();

 private:
  void DetectWall();
  void ReactToWall();
  void CheckRunningFromPlayer();
  void DetectHider();
  void CheckDetectHider(engine::GameObject& seen);
  void Patrol();
  void Investigate();
  void SenseTheNearestTarget();
  void Chase();
  void AvoidWall();
  void StopAndPlayAnimation();
  void Roar();
  void Roaring();
  void BackToPatrol();
  void SetDestination(const engine::Vector3& destination);
  void SetSpeed(float speed);
  void TurnTowards(const engine::Vector3& point);
};

}  // namespace game
