/*
 * Drives a seeker as a state machine: each Update probes walls, reacts to them, flees a powered-up
 * player, looks for hiders, then runs the current state's handler, which steers the navigation
 * agent. Patrol legs end in an investigation, a seen or near hider starts a chase, and lingering
 * walls force an avoidance. The static isAction lets all seekers move or holds them still.
 * Catching the player clears it and starts the roar, which keeps running by itself and sets the
 * flag again when done. Being knocked out by the player pays gold, spawns effects and switches the
 * seeker off.
 */
#include "game/npc/enemy.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tween/transform_tweens.h"
#include "game/buffs/buff_power_up.h"
#include "game/buffs/button_power_up.h"
#include "game/camera/camera_shake.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/npc/wall_probe.h"
#include "game/player/player.h"
#include "game/services/qd_vibrate.h"
#include "game/services/sfx_manager.h"
#include "game/ui/ui_controller.h"
#include "game/world/vfx_controller.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kPlayer = "Player";
constexpr const char* kCameraHolder = "CameraHolder";
constexpr const char* kRoaringPoint = "RoaringPoint";
constexpr int kModelChild = 1;
// Every animation request is a cross-fade over a fifth of the state, on the base layer, from
// the new state's beginning.
constexpr float kCrossFade = 0.2f;
constexpr int kBaseLayer = 0;
constexpr std::string_view kPartnerWord = "Partner";
constexpr std::string_view kPlayerWord = "Player";
constexpr std::string_view kEffectWord = "CollectCoin";
constexpr float kMoveToRoaringPointSeconds = 0.3f;
constexpr float kShakeMagnitude = 0.3f;
// The knock-out's effects: where above the seeker they appear, their turn, how long they last.
constexpr float kCoinEffectHeight = 3.f;
constexpr float kHitEffectHeight = 1.5f;
constexpr float kEffectPitch = -90.f;
constexpr float kCoinEffectSeconds = 1.5f;
constexpr float kHitEffectSeconds = 3.f;
constexpr const char* kHitSound = "KLV_SFXHitSeeker";
constexpr int kMediumImpactHaptic = 5;
constexpr int kKnockOutGold = 50;

const Vector3 kWorldUp(0.f, 1.f, 0.f);

bool Contains(const std::string& name, std::string_view word) {
  return name.find(word) != std::string::npos;
}

float DeltaTime() { return engine::World::current().time().deltaTime; }

// The nearest solid thing along the ray, or null. Trigger volumes (pick-ups, pads, light
// zones, the characters' catch volumes) neither block the rays nor are seen: walls stop sight,
// and characters are seen by their solid bodies.
GameObject* NearestHit(const Vector3& origin, const Vector3& direction, float length) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, direction, hit, length, engine::Physics::AllLayers,
                                engine::QueryTriggerInteraction::Ignore)) {
    return nullptr;
  }
  return &hit.collider->gameObject();
}

}  // namespace

ENGINE_ENUM(Enemy::State, {{"PATROL", 0},
                           {"CHASE", 1},
                           {"INVESTIGATE", 2},
                           {"AVOIDWALL", 3},
                           {"RUN", 4},
                           {"ROAR", 5},
                           {"WAIT", 6}});

ENGINE_COMPONENT(Enemy) {
  t.field("distanceToRunFromPlayer", &Enemy::distanceToRunFromPlayer)
      .field("patrolingSpeed", &Enemy::patrolingSpeed)
      .field("patrolTime", &Enemy::patrolTime)
      .field("patrolingTime", &Enemy::patrolingTime)
      .field("randomPatrolMin", &Enemy::randomPatrolMin)
      .field("randomPatronMax", &Enemy::randomPatronMax)
      .field("chasingSpeed", &Enemy::chasingSpeed)
      .field("chaseTime", &Enemy::chaseTime)
      .field("investigateWaitTime", &Enemy::investigateWaitTime)
      .field("suspiciousDistance", &Enemy::suspiciousDistance)
      .field("heightMultiplierGround", &Enemy::heightMultiplierGround)
      .field("sightDist", &Enemy::sightDist)
      .field("wallDetectorHeightMultiplier", &Enemy::wallDetectorHeightMultiplier)
      .field("detectorRadius", &Enemy::detectorRadius)
      .field("randomAvoidDistanceMin", &Enemy::randomAvoidDistanceMin)
      .field("randomAvoidDistanceMax", &Enemy::randomAvoidDistanceMax)
      .field("wallGoAlongTime", &Enemy::wallGoAlongTime)
      .field("avoidingWallTime", &Enemy::avoidingWallTime)
      .field("roarDuration", &Enemy::roarDuration)
      .field("state", &Enemy::state);
}
ENGINE_STATICS(Enemy);

void Enemy::ResetStatics() {
  isAction = false;
  isRoaring = false;
}

// Finds the player and its helper objects by name and puts the seeker back into patrol. A full
// patrolTimer lets Patrol get past its wait on the first active frame. If no player is found, the
// earlier handles are left as they are.
void Enemy::OnEnable() {
  if (GameObject* found = GameObject::Find(kPlayer)) {
    player = found;
    engine::Transform* holder = found->transform().Find(kCameraHolder);
    playerCamera = holder && holder->childCount() > 0 ? &holder->GetChild(0)->gameObject() : nullptr;
    engine::Transform* roaringPoint = found->transform().Find(kRoaringPoint);
    playerRoaringPoint = roaringPoint ? &roaringPoint->gameObject() : nullptr;
  }
  agent = GetComponent<engine::NavMeshAgent>();
  anim = transform().childCount() > kModelChild
             ? transform().GetChild(kModelChild)->gameObject().GetComponentInChildren<engine::Animator>(true)
             : nullptr;
  state = State::PATROL;
  chaseTimer = investigateTimer = patrolingTimer = roarTimer = 0.f;
  patrolTimer = patrolTime;
  // Enabling any seeker stops all of them until the next StartAction.
  isAction = false;
  isRoaring = false;
}

void Enemy::Start() {
  hitSeekerEffect = VFXController::hitSeekerEffectStatic;
  collectCoin10Effect = VFXController::collectCoin10EffectStatic;
}

void Enemy::CheckAnimation(AnimationState aState) {
  const char* name = nullptr;
  switch (aState) {
    case AnimationState::Idle: name = "Idle"; break;
    case AnimationState::CatchPlayer: name = "CatchPlayer"; break;
    case AnimationState::CatchOther: name = "CatchOther"; break;
  }
  if (!name) {
    engine::log::Info("No Animation");
    return;
  }
  if (anim) anim->CrossFade(name, kCrossFade, kBaseLayer);
}

// Picks a random point in a sphere around origin and takes the walkable point found near it. The
// search reaches distance again from the random point, so with distance 10 the result can be up to
// 20 from origin.
Vector3 Enemy::RandomNavSphere(const Vector3& origin, float distance, int layermask) {
  const Vector3 around = engine::Random::insideUnitSphere() * distance + origin;
  engine::NavMeshHit hit;
  // No walkable point within reach: the seeker stays where it is for this leg.
  if (!engine::NavMesh::SamplePosition(around, distance, layermask, hit)) return origin;
  return hit.position;
}

// The order matters: ReactToWall and AvoidWall use the flags DetectWall has just set, and
// DetectHider comes after ReactToWall so that a hider in sight turns a fresh AVOIDWALL into CHASE
// on the same frame.
void Enemy::Update() {
  if (!isAction) {
    SetDestination(transform().position());
  } else {
    DetectWall();
    ReactToWall();
    CheckRunningFromPlayer();
    DetectHider();
    switch (state) {
      case State::PATROL: Patrol(); break;
      case State::CHASE: Chase(); break;
      case State::INVESTIGATE: Investigate(); break;
      case State::AVOIDWALL: AvoidWall(); break;
      case State::ROAR: break;
      // RUN and WAIT have no handler; a seeker still in one of them here goes back to patrolling.
      default:
        engine::log::Info("Not doing anything");
        BackToPatrol();
        return;
    }
  }
  // The roar runs on while every seeker is held still.
  if (state == State::ROAR) Roar();
}

// Filling the timer lets Patrol pass its wait at once: with patrolTime 5 the next frame has 5 plus
// the frame time, which is not below 5.
void Enemy::BackToPatrol() {
  state = State::PATROL;
  patrolTimer = patrolTime;
}

void Enemy::SetDestination(const Vector3& destination) {
  if (agent) agent->SetDestination(destination);
}

void Enemy::SetSpeed(float speed) {
  if (agent) agent->speed = speed;
}

// Takes the point at the seeker's own height so the body turns without tilting. A point straight
// above, below or at the seeker leaves no direction to face, so it is skipped.
void Enemy::TurnTowards(const Vector3& point) {
  Vector3 level = point;
  level.y = transform().position().y;
  if (glm::length(level - transform().position()) > 1e-4f) transform().LookAt(level);
}

void Enemy::DetectWall() {
  const WallSides walls = ProbeWalls(transform(), wallDetectorHeightMultiplier, detectorRadius,
                                     engine::QueryTriggerInteraction::Ignore);
  isWallInFront = walls.front;
  isWallOnTheRight = walls.right;
  isWallOnTheLeft = walls.left;
}

void Enemy::ReactToWall() {
  if (state == State::ROAR || state == State::WAIT) return;
  if (isWallInFront || isWallOnTheRight || isWallOnTheLeft) {
    wallTimer += DeltaTime();
    // The wall timer keeps running into the avoidance, so it starts again while walls stay near.
    if (wallTimer >= wallGoAlongTime) {
      state = State::AVOIDWALL;
      patrolTimer = patrolTime;
    }
  } else {
    wallTimer = 0.f;
  }
}

// Adds the player-to-seeker offset to the seeker's position, which doubles the distance: player at
// x 0, seeker at x 3, destination x 6. The state handler runs later in the frame, so a chase,
// investigation or avoidance puts its own destination over this one.
void Enemy::CheckRunningFromPlayer() {
  if (!Player::isPoweredUp || !Player::thisTransform) return;
  const Vector3 position = transform().position();
  const Vector3 away = position - Player::thisTransform->position();
  if (glm::length(away) <= distanceToRunFromPlayer) SetDestination(position + away);
}

// Casts five rays from heightMultiplierGround above the seeker: ahead, both diagonals, left and
// right. The diagonals are normalised because forward + right alone is about 1.41 long. Each hit
// is handed on in turn, so when several rays meet free hiders the last one in the list becomes the
// target.
void Enemy::DetectHider() {
  if (state == State::ROAR || state == State::WAIT) return;
  engine::Transform& t = transform();
  const Vector3 origin = t.position() + kWorldUp * heightMultiplierGround;
  const Vector3 forward = t.forward();
  const Vector3 right = t.right();
  const Vector3 rays[] = {forward, glm::normalize(forward + right), glm::normalize(forward - right),
                          -right, right};
  for (const Vector3& direction : rays) {
    if (GameObject* seen = NearestHit(origin, direction, sightDist)) CheckDetectHider(*seen);
  }
}

void Enemy::Patrol() {
  SetSpeed(patrolingSpeed);
  patrolTimer += DeltaTime();
  if (patrolTimer < patrolTime) return;
  if (!isPatroling) {
    patrolRadius = engine::Random::Range(randomPatrolMin, randomPatronMax);
    desiredPosition = RandomNavSphere(transform().position(), patrolRadius, engine::NavMesh::AllAreas);
    SetDestination(desiredPosition);
    isPatroling = true;
    return;
  }
  // A leg lasts patrolingTime, reached or not, and always ends in an investigation.
  patrolingTimer += DeltaTime();
  if (patrolingTimer >= patrolingTime) {
    patrolingTimer = 0.f;
    isPatroling = false;
    state = State::INVESTIGATE;
    patrolTimer = patrolTime;
  }
}

// Stands still and faces the nearest free hider for up to investigateWaitTime. One within
// suspiciousDistance is chased even if no sight ray has met it.
void Enemy::Investigate() {
  investigateTimer += DeltaTime();
  SetDestination(transform().position());
  SenseTheNearestTarget();
  TurnTowards(investigateSpot);
  if (glm::length(investigateSpot - transform().position()) <= suspiciousDistance) {
    state = State::CHASE;
    // With investigateWaitTime above zero, this also keeps the test below from turning the new
    // chase back into a patrol on this frame.
    investigateTimer = 0.f;
  }
  if (investigateTimer >= investigateWaitTime) {
    state = State::PATROL;
    investigateTimer = 0.f;
  }
}

// The destination is renewed each frame because the target moves. Seeing the hider again does not
// restart chaseTimer, so a chase ends after chaseTime spent in this state; DetectHider can start
// the next one a frame later.
void Enemy::Chase() {
  SetSpeed(chasingSpeed);
  if (target) SetDestination(target->transform().position());
  chaseTimer += DeltaTime();
  if (chaseTimer >= chaseTime) {
    chaseTimer = 0.f;
    BackToPatrol();
  }
}

void Enemy::AvoidWall() {
  engine::Transform& t = transform();
  reflection = ReflectOffWalls(
      t, {isWallInFront, isWallOnTheRight, isWallOnTheLeft},
      [&] { return engine::Random::Range(randomAvoidDistanceMin, randomAvoidDistanceMax); },
      {toBehind, toTheLeft, toTheRight});
  SetDestination(t.position() + reflection);
  avoidingWallTimer += DeltaTime();
  if (avoidingWallTimer >= avoidingWallTime) {
    // Without this, walls still near would find the count already full and send the seeker
    // straight back into AVOIDWALL.
    wallTimer = 0.f;
    avoidingWallTimer = 0.f;
    BackToPatrol();
  }
}

void Enemy::Roar() {
  SetSpeed(0.f);
  if (player) TurnTowards(player->transform().position());
  if (playerCamera && transform().childCount() > 0) {
    playerCamera->transform().LookAt(*transform().GetChild(0));
  }
  Roaring();
}

// Ends the roar after roarDuration. Leaving ROAR stops Update from calling Roar again; isAction
// then frees every seeker, not just this one, and the player's cage is asked for last.
void Enemy::Roaring() {
  roarTimer += DeltaTime();
  if (roarTimer < roarDuration) return;
  chaseTimer = 0.f;
  roarTimer = 0.f;
  BackToPatrol();
  isRoaring = false;
  isAction = true;
  CheckAnimation(AnimationState::Idle);
  if (Player* caught = Player::Instance.get()) caught->CreateCage();
}

// Contacts count only while the action runs. Since StopAndPlayAnimation clears isAction, those
// made by other seekers while it stays off are dropped here.
void Enemy::OnTriggerEnter(engine::Collider& other) {
  if (!isAction) return;
  const std::string& name = other.gameObject().name;
  if (LevelsManager::isPlayerHider && Contains(name, kPlayerWord) && !Player::isPoweredUp &&
      !Player::isInvisible && !Player::isCaught) {
    StopAndPlayAnimation();
  }
  if (Contains(name, kPartnerWord)) {
    // The hider's own contact handling puts it in a cage.
    chaseTimer = 0.f;
    patrolTimer = patrolTime;
    // A roar must run to its end: Roaring is what sets isAction again and has the player's cage
    // made.
    if (state != State::ROAR) state = State::PATROL;
    CheckAnimation(AnimationState::CatchOther);
  }
}

void Enemy::StopAndPlayAnimation() {
  if (UIController::controlBlockerStatic) UIController::controlBlockerStatic->SetActive(true);
  Player::GotCaught();
  isAction = false;
  state = State::ROAR;
  isRoaring = true;
  if (playerRoaringPoint) {
    engine::DOMove(transform(), playerRoaringPoint->transform().position(), kMoveToRoaringPointSeconds);
  }
  // The camera runs its own shake, so the shake still ends where it began if this seeker is
  // switched off halfway through.
  if (CameraShake* shake = playerCamera ? playerCamera->GetComponent<CameraShake>() : nullptr) {
    shake->StartCoroutine(shake->Shake(roarDuration, kShakeMagnitude));
  }
  CheckAnimation(AnimationState::CatchPlayer);
}

// The spawned effects are given no parent here, so switching the seeker off at the end does not
// take them along; each goes by its own delayed Destroy. SetActive comes last because it sets off
// OnDisable, which returns the animation to Idle.
void Enemy::GetKilledByPlayer() {
  QdVibrate::Haptic(kMediumImpactHaptic);
  const Vector3 position = transform().position();
  const engine::Quaternion turn = engine::math::Euler(kEffectPitch, 0.f, 0.f);
  engine::World& world = engine::World::current();
  if (GameObject* coins = VFXController::collectCoin10EffectStatic.get()) {
    collectCoin10Effect = &world.Instantiate(*coins, position + kWorldUp * kCoinEffectHeight, turn);
    world.Destroy(*collectCoin10Effect, kCoinEffectSeconds);
  }
  if (GameObject* flash = VFXController::hitSeekerEffectStatic.get()) {
    hitSeekerEffect = &world.Instantiate(*flash, position + kWorldUp * kHitEffectHeight, turn);
    world.Destroy(*hitSeekerEffect, kHitEffectSeconds);
  }
  SFXManager::Play(kHitSound);
  LevelManager::UpdateGold(kKnockOutGold);
  LevelManager::KillHead(gameObject());
  // A knock-out ends the power-up that made it, from the offer or from a pick-up alike.
  ButtonPowerUp::NotifyPlayerHasCaughtHead();
  BuffPowerUp::NotifyPlayerHasCaughtHead();
  gameObject().SetActive(false);
}

void Enemy::OnDisable() {
  CheckAnimation(AnimationState::Idle);
  // Collected as handles first, so that destroying one effect cannot upset the walk over the
  // children or leave a dangling pointer.
  std::vector<engine::Ref<GameObject>> effects;
  for (engine::Transform* child : transform().children()) {
    if (Contains(child->gameObject().name, kEffectWord)) effects.emplace_back(&child->gameObject());
  }
  for (const engine::Ref<GameObject>& effect : effects) {
    if (effect) engine::Destroy(*effect);
  }
}

// Only hiders on the free list are taken as targets, so one already off it is ignored even when a
// ray hits it. The player counts only in rounds where the player hides.
void Enemy::CheckDetectHider(GameObject& seen) {
  if (Contains(seen.name, kPartnerWord) && LevelManager::DoBelongToFreeTarget(seen)) {
    target = &seen;
    state = State::CHASE;
  }
  // A powered-up player is never seen; an invisible one is off the free targets.
  if (Contains(seen.name, kPlayerWord) && LevelsManager::isPlayerHider && !Player::isPoweredUp &&
      LevelManager::DoBelongToFreeTarget(seen)) {
    target = &seen;
    state = State::CHASE;
  }
}

// The seeker senses the nearest free hider through walls; it only turns towards it, and the
// sight rays of the next frames decide whether it is seen.
void Enemy::SenseTheNearestTarget() {
  const CharacterList& free = *LevelManager::freeTargets;
  if (free.empty()) return;
  const Vector3 position = transform().position();
  distanceToTargets.clear();
  // A vanished candidate still gets an entry, infinity, to keep the indexes in line with the free
  // list. Distances 7, gone, 4 become 7, infinity, 4, and index 2 picks the third hider.
  for (const engine::Ref<GameObject>& candidate : free) {
    distanceToTargets.push_back(candidate ? glm::length(candidate->transform().position() - position)
                                          : std::numeric_limits<float>::infinity());
  }
  // min_element keeps the first of equal distances.
  const auto nearest = std::min_element(distanceToTargets.begin(), distanceToTargets.end());
  const engine::Ref<GameObject>& chosen = free[static_cast<size_t>(nearest - distanceToTargets.begin())];
  // Null only when every candidate is gone and all distances are infinite; target and
  // investigateSpot then keep their old values.
  if (!chosen) return;
  target = chosen;
  investigateSpot = chosen->transform().position();
}

}  // namespace game
