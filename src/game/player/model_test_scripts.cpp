/*
 * Holds two independent keyboard-driven test scripts. HiderAnimation turns P, R and V into
 * cross-fades or triggers. PinkModelBlendShapeExample is a state machine on two flags:
 * lockBlendShape keeps it at rest, and hasCaughtPlayer picks between the opening and the closing
 * phase. StartJumpScare clears both flags, Update raises the blend progress, waits for the roar
 * time, lowers the progress again and finally locks itself.
 */
#include "game/player/model_test_scripts.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/transform_tweens.h"

namespace game {
namespace {

constexpr float kTransition = 0.2f;
constexpr int kVictoryDances = 4;  // "Victory" 0 to 3
constexpr float kLungePitch = -35.f;
// With the default roar of 2 seconds the flight takes 0.5 seconds, and the model spends the rest
// of the roar at its target.
constexpr float kLungeShareOfRoar = 0.25f;
constexpr float kMouthOpen = 100.f;
constexpr int kMouth = 0;

bool KeyDown(engine::KeyCode key) { return engine::Input::GetKeyDown(key); }

}  // namespace

ENGINE_COMPONENT(HiderAnimation) {}
ENGINE_COMPONENT(PinkModelBlendShapeExample) {
  t.field("skinnedMeshRenderer", &PinkModelBlendShapeExample::skinnedMeshRenderer)
      .field("hasCaughtPlayer", &PinkModelBlendShapeExample::hasCaughtPlayer)
      .field("blendShapeProgress", &PinkModelBlendShapeExample::blendShapeProgress)
      .field("blendSpeed", &PinkModelBlendShapeExample::blendSpeed)
      .field("backSpeed", &PinkModelBlendShapeExample::backSpeed)
      .field("lockBlendShape", &PinkModelBlendShapeExample::lockBlendShape)
      .field("roarTimer", &PinkModelBlendShapeExample::roarTimer)
      .field("roarDurarion", &PinkModelBlendShapeExample::roarDurarion)
      .field("player", &PinkModelBlendShapeExample::player);
}

void HiderAnimation::OnEnable() { anim_ = GetComponent<engine::Animator>(); }

void HiderAnimation::Update() {
  engine::Animator* anim = anim_.get();
  if (!engine::Input::devShortcuts() || !anim) return;
  if (KeyDown(engine::KeyCode::P)) anim->CrossFade("Punch", kTransition, 0, 0.f);
  // The cross-fade leaves "Idle" at once, so "idleToRun" is never needed (and never left pending).
  if (KeyDown(engine::KeyCode::R)) anim->CrossFade("Run", kTransition, 0, 0.f);
  if (KeyDown(engine::KeyCode::V)) {
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    // From a state other than "Run" or "Idle" the trigger stays null and V does nothing.
    const char* trigger = state.IsName("Run") ? "runToVictory" : state.IsName("Idle") ? "idleToVictory" : nullptr;
    if (trigger) {
      // The dance number is set before the trigger, so it is already in place when the transition
      // begins.
      anim->SetFloat("Victory", static_cast<float>(engine::Random::Range(0, kVictoryDances)));
      anim->SetTrigger(trigger);
    }
  }
}

// Enabling puts the model at rest: locked, with timer and progress at zero. A renderer that is
// already assigned is kept; otherwise one is looked for among the children.
void PinkModelBlendShapeExample::OnEnable() {
  lockBlendShape = true;
  roarTimer = 0.f;
  hasCaughtPlayer = true;
  blendShapeProgress = 0.f;
  if (!skinnedMeshRenderer) skinnedMeshRenderer = GetComponentInChildren<engine::SkinnedMeshRenderer>();
  skinnedMesh = skinnedMeshRenderer ? skinnedMeshRenderer->sharedMesh() : nullptr;
}

// Replaces the pitch alone and keeps the other two angles, so the model goes on facing the same
// way.
void PinkModelBlendShapeExample::SetPitch(float degrees) {
  engine::Vector3 angles = transform().eulerAngles();
  angles.x = degrees;
  transform().SetEulerAngles(angles);
}

void PinkModelBlendShapeExample::StartJumpScare() {
  SetPitch(kLungePitch);
  lockBlendShape = false;
  hasCaughtPlayer = false;
  // The player's position is read once, at the start, so the model flies to where the player stood
  // then.
  if (player) engine::DOMove(transform(), player->transform().position(), roarDurarion * kLungeShareOfRoar);
}

void PinkModelBlendShapeExample::DeactivateJumpScare() {
  // Before the roar time is up this does nothing, so an early call cannot cut the lunge short.
  if (roarTimer >= roarDurarion) hasCaughtPlayer = true;
}

void PinkModelBlendShapeExample::Update() {
  if (engine::Input::devShortcuts() && KeyDown(engine::KeyCode::J)) StartJumpScare();
  if (lockBlendShape) return;
  roarTimer += engine::Time::deltaTime();
  engine::SkinnedMeshRenderer* mouth = skinnedMeshRenderer.get();
  if (!hasCaughtPlayer) {
    // The step is per frame, not per second: at blendSpeed 5, progress goes from 0 to 100 in 20
    // frames. The roar time is checked only after that, so a slow opening can outlast
    // roarDurarion.
    if (blendShapeProgress < kMouthOpen) {
      if (mouth) mouth->SetBlendShapeWeight(kMouth, blendShapeProgress);
      blendShapeProgress += blendSpeed;
    } else if (roarTimer >= roarDurarion) {
      hasCaughtPlayer = true;
    }
    return;
  }
  if (blendShapeProgress > 0.f) {
    if (mouth) mouth->SetBlendShapeWeight(kMouth, blendShapeProgress);
    blendShapeProgress -= backSpeed;
    return;
  }
  // Reached once progress is back at zero or below. At backSpeed 100 one frame takes it from 100
  // to 0, and the next levels the pitch, clears the timer for another lunge and locks Update until
  // StartJumpScare.
  SetPitch(0.f);
  roarTimer = 0.f;
  lockBlendShape = true;
}

}  // namespace game
