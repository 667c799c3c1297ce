/*
 * Ties a trigger volume to the player's jump state: entering pumps the pad and calls
 * Player::ActiveJump, leaving calls Player::DeactiveJump. The animator is looked up again at each
 * enable. PumpUp ignores null, so a pad without an animator still starts the jump.
 */
#include "game/hazards/jump_base.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/hazards/touch.h"
#include "game/player/player.h"

namespace game {
namespace {

constexpr const char* kPumpState = "PumpUp";
constexpr float kCrossFade = 0.2f;
constexpr int kBaseLayer = 0;

}  // namespace

ENGINE_COMPONENT(JumpBase) {}
ENGINE_COMPONENT(JumpBaseAnimation) {}

void PumpUp(engine::Animator* pad) {
  if (pad) pad->CrossFade(kPumpState, kCrossFade, kBaseLayer, 0.f);
}

void JumpBase::OnEnable() {
  const auto& children = transform().children();
  // Only the first child is looked at; a pad without children gets a null reference instead of
  // reading front() of an empty list.
  anim = children.empty() ? nullptr : children.front()->gameObject().GetComponent<engine::Animator>();
}

void JumpBase::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  PumpUp(anim.get());
  Player::ActiveJump();
}

void JumpBase::OnTriggerExit(engine::Collider& other) {
  if (IsPlayer(other)) Player::DeactiveJump();
}

void JumpBaseAnimation::Awake() { animator = GetComponent<engine::Animator>(); }

void JumpBaseAnimation::Update() {
  if (engine::Input::devShortcuts() && engine::Input::GetKeyDown(engine::KeyCode::P)) PumpUp(animator.get());
}

}  // namespace game
