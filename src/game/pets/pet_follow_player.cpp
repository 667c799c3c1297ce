/*
 * Each frame sends the pet's navigation agent to the player's current position and, once
 * hasPlayerPurchasedPet is set, runs a small animation state machine. Animate first plays the
 * state chosen on the previous frame and then chooses the next one, so a change shows one frame
 * later. The animator is class-wide: PetAnimationInit overwrites it whenever a pet model is
 * enabled.
 */
#include "game/pets/pet_follow_player.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/npc/partner.h"

namespace game {
namespace {

constexpr float kTransition = 0.2f;

const char* StateName(PetFollowPlayer::PetAnimationState state) {
  switch (state) {
    case PetFollowPlayer::PetAnimationState::VICTORY: return "Victory";
    case PetFollowPlayer::PetAnimationState::MOVE: return "Move";
    default: return "Idle";
  }
}

}  // namespace

ENGINE_ENUM(PetFollowPlayer::PetStatus, {{"Idle", 0}, {"Follow", 1}});
ENGINE_ENUM(PetFollowPlayer::PetAnimationState, {{"IDLE", 0}, {"MOVE", 1}, {"VICTORY", 2}});

ENGINE_COMPONENT(PetFollowPlayer) {
  t.field("player", &PetFollowPlayer::player)
      .field("currentPetAnimationState", &PetFollowPlayer::currentPetAnimationState)
      .field("previousPetAnimationState", &PetFollowPlayer::previousPetAnimationState);
}
ENGINE_COMPONENT(PetAnimationInit) {}
ENGINE_STATICS(PetFollowPlayer);

void PetFollowPlayer::ResetStatics() {
  anim = nullptr;
  hasPlayerPurchasedPet = false;
}

void PetFollowPlayer::OnEnable() { agent_ = GetComponent<engine::NavMeshAgent>(); }

void PetFollowPlayer::Update() {
  if (agent_ && player) agent_->SetDestination(player->transform().position());
  if (hasPlayerPurchasedPet) Animate();
}

void PetFollowPlayer::Animate() {
  // Cross-fading only on a change matters because each call starts the clip from time 0; repeating
  // it every frame would keep restarting the animation.
  if (currentPetAnimationState != previousPetAnimationState) {
    if (engine::Animator* animator = anim.get()) animator->CrossFade(StateName(currentPetAnimationState), kTransition, 0, 0.f);
    const bool known = currentPetAnimationState == PetAnimationState::MOVE ||
                       currentPetAnimationState == PetAnimationState::VICTORY;
    // A value outside the enum is stored as IDLE, in line with StateName falling back to "Idle".
    previousPetAnimationState = known ? currentPetAnimationState : PetAnimationState::IDLE;
  }
  // This return leaves lastPosition alone, so the first check after action resumes measures from
  // the spot held before the victory.
  if (!Partner::isAction) {
    currentPetAnimationState = PetAnimationState::VICTORY;
    return;
  }
  const engine::Vector3 position = transform().position();
  // This is distance per frame, not speed: a step of 0.01 gives MOVE, while an unchanged position
  // gives IDLE.
  currentPetAnimationState = glm::distance(position, lastPosition) > kMovedDistance
                                 ? PetAnimationState::MOVE
                                 : PetAnimationState::IDLE;
  lastPosition = position;
}

void PetAnimationInit::OnEnable() {
  PetFollowPlayer::anim = GetComponentInChildren<engine::Animator>();
}

}  // namespace game
