#pragma once
// A computer hider. It wanders the maze, runs from the seeker it has seen (a hider never forgets
// a seeker once seen), steers off walls, and freezes in panic when cornered. A seeker's touch
// cages it; a free hider's (or the free player's) touch sets it free again.
//
// All hiders share one switch: while `isAction` is false no hider moves, and the player's and
// the pet's animations read it as "the round is over".
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class Partner : public engine::Component {
 public:
  enum class State { WANDER = 0, RUN = 1, AVOIDWALL = 2, PANIC = 3 };
  enum class AnimationState { IDLE = 0, RUN = 1, PRISONIDLE = 2, VICTORY = 3, PANIC = 4 };

  inline static bool isAction = false;

  // Editor values and per-hider state, in the order a designer sees them.
  engine::Ref<engine::GameObject> cage;  // put over the hider when it is caught
  engine::Vector3 originalPosition{0.f};
  engine::Ref<engine::NavMeshAgent> agent;
  float wanderSpeed = 0.f;
  float wanderTimer = 0.f;
  float wanderTime = 5.f;
  float randomWanderMin = 0.f;
  float randomWanderMax = 0.f;
  bool isCaught = false;
  float runningSpeed = 0.f;
  float distanceToRun = 0.f;
  engine::Ref<engine::GameObject> chaser;  // the last seeker seen; never cleared once set
  bool isChaserNearby = false;
  float wallDetectorHeightMultiplier = 0.f;
  float detectorRadius = 0.f;
  bool isWallOnTheLeft = false;
  bool isWallOnTheRight = false;
  bool isWallInFront = false;
  // The last offset away from each walled side; a side not walled this frame keeps its old one.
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
  float chaserDetectHeightMultiplier = 0.8f;
  float sightDist = 60.f;
  engine::Ref<engine::GameObject> collectCoin10Effect;  // made on the first catch or release
  State state = State::WANDER;
  engine::Ref<engine::Animator> anim;
  AnimationState currentAnimationState = AnimationState::IDLE;
  AnimationState previousAnimationState = AnimationState::IDLE;
  engine::Vector3 lastPosition{0.f};

  // Cages this hider: agent off, body kinematic, off the round's free targets, a cage over it.
  // Nothing when it is caught already.
  void GotCaught();
  // Frees this hider: agent on, body dynamic, back on the free targets, its cage gone. Nothing
  // when it is free.
  void Released();

  // The nearest navigation-mesh point within `distance` of a random point of the sphere of
  // that radius around `origin`; `origin` itself when the mesh has none there.
  static engine::Vector3 RandomNavSphere(const engine::Vector3& origin, float distance,
                                         int layermask);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void ResetStatics();

 private:
  engine::Ref<engine::Rigidbody> body_;

  void AnimationLogic();
  void PlayWantedAnimation();
  void SampleAnimation();
  void DetectWall();
  void ReactToWall();
  void DetectChaser();
  void CheckChaserSighting(engine::GameObject& seen);
  void Wander();
  void Run();
  void AvoidWall();
  void Panic();
  void BackToWandering();
  // Points the offsets of the walled sides away from their walls, each one unit long or of a
  // fresh random avoidance length.
  void ReflectOffWalls(bool unitLength);
  void HandleContactAsSeeker(const engine::GameObject& other, bool caught);
  void HandleContactAsHider(const engine::GameObject& other, bool caught);
  void PlayCoinEffect();
  void DestroyFirstCage();
  void SetDestination(const engine::Vector3& target);
};

}  // namespace game
