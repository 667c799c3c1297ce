#pragma once
// The pet: it walks after the player on the navigation mesh and, when one is shown, plays
// "Move" while it moves, "Idle" while it stands, and "Victory" while the computer hiders no
// longer act (the round is over). Each pet model hands its animator to the follower when shown.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

class PetFollowPlayer : public engine::Component {
 public:
  enum class PetStatus { Idle = 0, Follow = 1 };
  enum class PetAnimationState { IDLE = 0, MOVE = 1, VICTORY = 2 };

  // Closer than this between two frames counts as standing still.
  static constexpr float kMovedDistance = 1e-5f;

  engine::Ref<engine::GameObject> player;
  PetAnimationState currentPetAnimationState = PetAnimationState::IDLE;
  PetAnimationState previousPetAnimationState = PetAnimationState::IDLE;
  engine::Vector3 lastPosition{0.f};

  inline static engine::Ref<engine::Animator> anim;
  inline static bool hasPlayerPurchasedPet = false;

  void OnEnable() override;
  void Update() override;

  static void ResetStatics();

 private:
  void Animate();

  engine::Ref<engine::NavMeshAgent> agent_;
};

// On each pet model: shown, its animator becomes the follower's.
class PetAnimationInit : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
