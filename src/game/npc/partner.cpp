/*
 * Runs one computer hider through a small state machine and handles its capture and release.
 * Update first plays and samples the animation, then senses walls, then the seeker, and finally
 * acts on the resulting state, so a later sensing step can override what an earlier one chose.
 * Touches arrive separately through OnTriggerEnter, which cages or frees the hider depending on
 * who touches it and which side the player is on. GotCaught and Released change the agent, the
 * body, the level's target list and the cage together, with isCaught guarding both against
 * repeats. The shared isAction switch stops movement but leaves touches working.
 */
#include "game/npc/partner.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/math/vector_math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/npc/wall_probe.h"
#include "game/player/player.h"
#include "game/services/qd_vibrate.h"
#include "game/services/sfx_manager.h"
#include "game/world/vfx_controller.h"

namespace game {
namespace {

constexpr int kBaseLayer = 0;
constexpr float kCrossFade = 0.2f;
constexpr int kVictoryDances = 4;  // the "Victory" float picks one of four dances
constexpr int kModelChild = 0;
constexpr float kCageHeight = 2.1f;
constexpr int kGoldPerHider = 10;  // for a catch as seeker and a release as hider
// The haptics service's effect numbers: a firm pulse for a catch, a gentle one for a release.
constexpr int kMediumImpact = 5;
constexpr int kSoftImpact = 8;
constexpr const char* kGoldSound = "KLV_SFXCollectCoin";
constexpr float kCoinEffectHeight = 3.f;
constexpr float kEffectTiltDegrees = -90.f;  // cages and effects are modelled lying on their back
constexpr std::string_view kSeekerWord = "Head";
constexpr std::string_view kPlayerWord = "Player";
constexpr std::string_view kHiderWord = "Partner";
constexpr std::string_view kCoinEffectWord = "CollectCoin";
constexpr std::string_view kCageTag = "Cage";
const engine::Vector3 kUp(0.f, 1.f, 0.f);

bool Contains(const std::string& name, std::string_view word) {
  return name.find(word) != std::string::npos;
}

engine::Quaternion Tilted() {
  return engine::math::Euler(kEffectTiltDegrees, 0.f, 0.f);
}

// IDLE leaves the switch by break, so it shares the final return with values outside the enum.
const char* ClipOf(Partner::AnimationState state) {
  switch (state) {
    case Partner::AnimationState::RUN:
      return "Run";
    case Partner::AnimationState::PRISONIDLE:
      return "IdlePrison";
    case Partner::AnimationState::VICTORY:
      return "Victory";
    case Partner::AnimationState::PANIC:
      return "Panic";
    case Partner::AnimationState::IDLE:
      break;
  }
  return "Idle";
}

}  // namespace

ENGINE_ENUM(Partner::State, {{"WANDER", 0}, {"RUN", 1}, {"AVOIDWALL", 2}, {"PANIC", 3}});
ENGINE_ENUM(Partner::AnimationState,
            {{"IDLE", 0}, {"RUN", 1}, {"PRISONIDLE", 2}, {"VICTORY", 3}, {"PANIC", 4}});

ENGINE_COMPONENT(Partner) {
  t.field("cage", &Partner::cage)
      .field("originalPosition", &Partner::originalPosition)
      .field("wanderSpeed", &Partner::wanderSpeed)
      .field("wanderTime", &Partner::wanderTime)
      .field("randomWanderMin", &Partner::randomWanderMin)
      .field("randomWanderMax", &Partner::randomWanderMax)
      .field("runningSpeed", &Partner::runningSpeed)
      .field("distanceToRun", &Partner::distanceToRun)
      .field("wallDetectorHeightMultiplier", &Partner::wallDetectorHeightMultiplier)
      .field("detectorRadius", &Partner::detectorRadius)
      .field("randomAvoidDistanceMin", &Partner::randomAvoidDistanceMin)
      .field("randomAvoidDistanceMax", &Partner::randomAvoidDistanceMax)
      .field("wallGoAlongTime", &Partner::wallGoAlongTime)
      .field("avoidingWallTime", &Partner::avoidingWallTime)
      .field("chaserDetectHeightMultiplier", &Partner::chaserDetectHeightMultiplier)
      .field("sightDist", &Partner::sightDist)
      .field("state", &Partner::state);
}
ENGINE_STATICS(Partner);

void Partner::ResetStatics() {
  isAction = false;
}

engine::Vector3 Partner::RandomNavSphere(const engine::Vector3& origin, float distance,
                                         int layermask) {
  return Enemy::RandomNavSphere(origin, distance, layermask);
}

// --- Lifecycle --------------------------------------------------------------------------------

void Partner::OnEnable() {
  agent = GetComponent<engine::NavMeshAgent>();
  body_ = GetComponent<engine::Rigidbody>();
  anim = nullptr;
  // Without a model child the animator stays null, and the code that plays animations skips it.
  if (transform().childCount() > kModelChild) {
    anim = transform().GetChild(kModelChild)->gameObject().GetComponent<engine::Animator>();
  }
  isCaught = false;
  wanderTimer = wanderTime;  // the first wander destination is chosen at once
  // The switch is shared, so enabling one hider sets them all moving.
  isAction = true;
  // Equal states mean no cross-fade until sampling finds something other than idle.
  currentAnimationState = previousAnimationState = AnimationState::IDLE;
  wallTimer = 0.f;
  isWallOnTheLeft = isWallOnTheRight = isWallInFront = false;
  lastPosition = transform().position();
}

void Partner::Start() {
  // Replaces the registered value with the scene position; OnDisable puts a caged hider back here.
  originalPosition = transform().position();
}

void Partner::OnDisable() {
  // Walks a copy of the child list, so the loop stays valid should destroying a child change the
  // original.
  for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
    if (Contains(child->gameObject().name, kCoinEffectWord)) engine::Destroy(child->gameObject());
  }
  // Dropping the reference makes PlayCoinEffect build a new effect after the next enable.
  collectCoin10Effect = nullptr;
  if (!isCaught) return;
  // A caged hider comes back free at its start spot on the next play. The round is over, so the
  // hiders-remaining display is not told, and the body stays as it is.
  transform().SetPosition(originalPosition);
  isCaught = false;
  LevelManager::FreeTarget(gameObject());
  if (agent) agent->SetEnabled(true);
  DestroyFirstCage();
}

// --- The frame --------------------------------------------------------------------------------

void Partner::Update() {
  // Runs ahead of both early returns, because caged hiders and finished rounds still need their
  // animations.
  AnimationLogic();
  if (!isAction) {
    // Aiming at its own position cancels the leg under way. The enabled test leaves out a caged
    // hider, whose agent is off.
    if (agent && agent->enabled()) SetDestination(transform().position());
    return;
  }
  if (isCaught) return;
  // The order matters: ReactToWall reads the flags DetectWall sets, and DetectChaser has the last
  // word on the state before the switch acts on it.
  DetectWall();
  ReactToWall();
  DetectChaser();
  switch (state) {
    case State::WANDER:
      Wander();
      break;
    case State::RUN:
      Run();
      break;
    case State::AVOIDWALL:
      AvoidWall();
      break;
    case State::PANIC:
      Panic();
      break;
    default:
      engine::log::Info("Not doing anything Partner");
      BackToWandering();
      break;
  }
}

void Partner::AnimationLogic() {
  // Playing comes before sampling, so a change of movement sampled in this frame is cross-faded in
  // the next one.
  PlayWantedAnimation();
  // Unlike the player's, the wanted state is sampled in the same frame as the play.
  SampleAnimation();
}

void Partner::PlayWantedAnimation() {
  if (currentAnimationState == previousAnimationState) return;
  AnimationState played = currentAnimationState;
  switch (currentAnimationState) {
    case AnimationState::IDLE:
    case AnimationState::RUN:
    case AnimationState::PRISONIDLE:
    case AnimationState::PANIC:
      break;
    case AnimationState::VICTORY:
      // The dance is drawn once on entering the state, because later frames return early while the
      // two states match.
      if (anim)
        anim->SetFloat("Victory", static_cast<float>(engine::Random::Range(0, kVictoryDances)));
      break;
    default:
      played = AnimationState::IDLE;
      break;
  }
  if (anim) anim->CrossFade(ClipOf(played), kCrossFade, kBaseLayer);
  previousAnimationState = played;
}

void Partner::SampleAnimation() {
  if (!isCaught && isAction) {
    const engine::Vector3 position = transform().position();
    // A panicking hider stands still, so the position comparison below would show it as idle.
    if (state == State::PANIC) {
      currentAnimationState = AnimationState::PANIC;
    } else {
      currentAnimationState = engine::math::Approximately(position, lastPosition)
                                  ? AnimationState::IDLE
                                  : AnimationState::RUN;
    }
    lastPosition = position;
  }
  // Being caught outranks the end of the round: a caged hider keeps its prison pose while the free
  // ones dance.
  if (isCaught) {
    currentAnimationState = AnimationState::PRISONIDLE;
  } else if (!isAction && agent && agent->enabled()) {
    currentAnimationState = AnimationState::VICTORY;
  }
}

void Partner::DetectWall() {
  const WallSides walls = ProbeWalls(transform(), wallDetectorHeightMultiplier, detectorRadius,
                                     engine::QueryTriggerInteraction::UseGlobal);
  isWallInFront = walls.front;
  isWallOnTheRight = walls.right;
  isWallOnTheLeft = walls.left;
}

// Counts unbroken contact, since one frame without a wall clears the timer. With wallGoAlongTime
// at 1 and frames of 0.25 s, the fourth walled frame in a row switches to AVOIDWALL.
void Partner::ReactToWall() {
  if (!isWallInFront && !isWallOnTheRight && !isWallOnTheLeft) {
    wallTimer = 0.f;
    return;
  }
  wallTimer += engine::Time::deltaTime();
  if (wallTimer >= wallGoAlongTime) {
    state = State::AVOIDWALL;
    // With a full timer, the next Wander chooses a new destination immediately.
    wanderTimer = wanderTime;
  }
}

// Looks ahead, along both forward diagonals and to the sides, but not behind. A sighting only
// records the seeker; the state then depends on the distance to the recorded one.
void Partner::DetectChaser() {
  const engine::Transform& t = transform();
  const engine::Vector3 origin = t.position() + kUp * chaserDetectHeightMultiplier;
  const engine::Vector3 forward = t.forward();
  const engine::Vector3 right = t.right();
  const std::array<engine::Vector3, 5> rays = {forward, glm::normalize(forward + right),
                                               glm::normalize(forward - right), right, -right};
  // The loop does not stop at a sighting, so when two rays meet different seekers the later ray
  // decides which is kept.
  for (const engine::Vector3& direction : rays) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, direction, hit, sightDist, engine::Physics::AllLayers)) {
      CheckChaserSighting(hit.collider->gameObject());
    }
  }
  engine::GameObject* seeker = chaser.get();
  if (!seeker) return;  // a hider that has never seen a seeker keeps its state
  // Measures a straight line to the remembered seeker, visible or not. With distanceToRun at 10, a
  // seeker 8 away means RUN, while one 12 away means WANDER even in plain sight.
  isChaserNearby = glm::distance(t.position(), seeker->transform().position()) <= distanceToRun;
  // A near seeker must not turn AVOIDWALL into RUN, or AvoidWall would not get the chance to
  // switch a cornered hider to PANIC. A far one does replace both states with WANDER.
  if (isChaserNearby && (state == State::AVOIDWALL || state == State::PANIC)) return;
  state = isChaserNearby ? State::RUN : State::WANDER;
}

void Partner::CheckChaserSighting(engine::GameObject& seen) {
  if (!Contains(seen.name, kSeekerWord) && !Contains(seen.name, kPlayerWord)) return;
  // A matching name is not enough: the player, for instance, counts as a chaser only while listed
  // among the active heads.
  if (LevelManager::DoBelongToActiveHeads(seen)) chaser = &seen;
}

// --- States -----------------------------------------------------------------------------------

void Partner::Wander() {
  if (agent) agent->speed = wanderSpeed;
  wanderTimer += engine::Time::deltaTime();
  // Until the period has passed the hider keeps its current destination, whether or not it has
  // reached it.
  if (wanderTimer < wanderTime) return;
  const float radius = engine::Random::Range(randomWanderMin, randomWanderMax);
  SetDestination(RandomNavSphere(transform().position(), radius, engine::nav_areas::AllAreas));
  wanderTimer = 0.f;
}

void Partner::Run() {
  if (agent) agent->speed = runningSpeed;
  const engine::GameObject* seeker = chaser.get();
  if (!seeker) return;
  const engine::Vector3 position = transform().position();
  // Mirrors the seeker through the hider, so the step is as long as the gap. A hider at x = 4 with
  // the seeker at x = 1 heads for x = 7.
  SetDestination(position + (position - seeker->transform().position()));
}

void Partner::AvoidWall() {
  // DetectChaser has already run this frame, so a hider whose known seeker is far is back in
  // WANDER and does not get here. The plain avoidance below therefore serves hiders that have no
  // seeker recorded.
  const bool cornered = chaser && isChaserNearby && state != State::PANIC;
  if (cornered) {
    // Face away from the walls and freeze where it is heading; the avoidance clock stays put.
    ReflectOffWalls(true);
    transform().LookAt(transform().position() + reflection);
    state = State::PANIC;
    return;
  }
  ReflectOffWalls(false);
  SetDestination(transform().position() + reflection);
  avoidingWallTimer += engine::Time::deltaTime();
  if (avoidingWallTimer >= avoidingWallTime) BackToWandering();
}

void Partner::Panic() {
  if (isChaserNearby) {
    // Re-aimed each frame to hold the hider in place until DetectChaser finds the seeker out of
    // range.
    SetDestination(transform().position());
  } else {
    BackToWandering();
  }
}

// Clearing both clocks means a full spell of wall contact is needed before the next avoidance,
// which then gets its whole duration.
void Partner::BackToWandering() {
  avoidingWallTimer = 0.f;
  wallTimer = 0.f;
  state = State::WANDER;
  wanderTimer = wanderTime;
}

void Partner::ReflectOffWalls(bool unitLength) {
  // The namespace prefix is required: inside the class the bare name finds this method, not the
  // shared function.
  reflection = game::ReflectOffWalls(
      transform(), {isWallInFront, isWallOnTheRight, isWallOnTheLeft},
      [&] {
        // One unit is enough when the result only gives a facing; a walk needs a real distance.
        return unitLength ? 1.f
                          : engine::Random::Range(randomAvoidDistanceMin, randomAvoidDistanceMax);
      },
      {toBehind, toTheLeft, toTheRight});
}

void Partner::SetDestination(const engine::Vector3& target) {
  if (engine::NavMeshAgent* a = agent.get()) a->SetDestination(target);
}

// --- Capture and release ----------------------------------------------------------------------

void Partner::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& entering = other.gameObject();
  // A seeker cages a hider whatever the action switches say.
  if (Contains(entering.name, kSeekerWord)) GotCaught();
  // Read after the seeker check, so a hider caged by this very contact is already treated as
  // caught below.
  const bool caught = isCaught;
  if (LevelsManager::isPlayerHider) {
    HandleContactAsHider(entering, caught);
  } else {
    HandleContactAsSeeker(entering, caught);
  }
}

void Partner::HandleContactAsSeeker(const engine::GameObject& other, bool caught) {
  // The caught test keeps a second touch from paying the gold again.
  if (!caught && Contains(other.name, kPlayerWord)) {
    PlayCoinEffect();
    QdVibrate::Haptic(kMediumImpact);
    SFXManager::Play(kGoldSound);
    GotCaught();
    LevelManager::UpdateGold(kGoldPerHider);
  } else if (caught && Contains(other.name, kHiderWord)) {
    // Any hider frees a caged one here, even one that sits in a cage itself.
    PlayCoinEffect();
    Released();
  }
}

void Partner::HandleContactAsHider(const engine::GameObject& other, bool caught) {
  if (!caught) return;
  if (Contains(other.name, kPlayerWord)) {
    // A caged player cannot free others.
    if (Player::isCaught) return;
    PlayCoinEffect();
    QdVibrate::Haptic(kSoftImpact);
    SFXManager::Play(kGoldSound);
    LevelManager::UpdateGold(kGoldPerHider);
    Released();
  } else if (Contains(other.name, kHiderWord)) {
    const Partner* rescuer = other.GetComponent<Partner>();
    // Only a rescuer known to be caged is refused; one without a Partner component still frees
    // this hider.
    if (rescuer && rescuer->isCaught) return;
    PlayCoinEffect();
    Released();
  }
}

// The first call creates the effect as a child above the hider, and later calls replay that same
// object. With no template nothing is shown, and the catch or release still goes ahead.
void Partner::PlayCoinEffect() {
  if (engine::GameObject* effect = collectCoin10Effect.get()) {
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>())
      particles->Play();
    return;
  }
  const engine::GameObject* tmpl = VFXController::collectCoin10EffectStatic.get();
  if (!tmpl) return;
  collectCoin10Effect = &engine::Instantiate(
      *tmpl, transform().position() + kUp * kCoinEffectHeight, Tilted(), &transform());
}

void Partner::GotCaught() {
  // Repeated touches stop here, so one capture updates the target list once and makes one cage.
  if (isCaught) return;
  currentAnimationState = AnimationState::PRISONIDLE;
  avoidingWallTimer = 0.f;
  wallTimer = 0.f;
  // State and timer are prepared for the release: Update skips a caged hider, so it wakes up
  // wandering and picks a destination at once.
  state = State::WANDER;
  isCaught = true;
  wanderTimer = wanderTime;
  if (agent) agent->SetEnabled(false);
  if (body_) body_->isKinematic = true;
  LevelManager::CatchTarget(gameObject());
  HidersRemain::ActivateChangeStatusToPrisoned();
  if (const engine::GameObject* tmpl = cage.get()) {
    // Parented to the hider, because DestroyFirstCage searches the children. The template must
    // carry the cage tag, or the release would leave the cage standing.
    engine::GameObject& made = engine::Instantiate(
        *tmpl, transform().position() + kUp * kCageHeight, Tilted(), &transform());
    made.SetActive(true);
  }
}

void Partner::Released() {
  // Keeps a free hider from being reported to the target list and the display a second time.
  if (!isCaught) return;
  isCaught = false;
  currentAnimationState = AnimationState::IDLE;
  if (agent) agent->SetEnabled(true);
  if (body_) body_->isKinematic = false;
  LevelManager::FreeTarget(gameObject());
  HidersRemain::ActivateChangeStatusToFree();
  DestroyFirstCage();
}

void Partner::DestroyFirstCage() {
  for (engine::Transform* child : transform().children()) {
    // Children already marked as destroyed are passed over, since they may still be listed.
    // Returning straight after the first match also avoids walking a list that the destruction may
    // have changed.
    if (child->gameObject().CompareTag(kCageTag) && !child->gameObject().destroyed()) {
      engine::Destroy(child->gameObject());
      return;
    }
  }
}

}  // namespace game
