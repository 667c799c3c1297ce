/*
 * Lets a key press drive a pet's animator through tables of PetKeyAction rows. OnEnable looks the
 * animator up where Place() says; Update then takes the current state once, walks the rows from
 * Actions() and hands each row whose key went down to Run. Derived classes supply the table and
 * the place, while the lookup and the key handling stay in PetKeyScript. PetAnimation differs by
 * using a class-wide animator instead of one found on enable.
 */
#include "game/pets/pet_key_scripts.h"

#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"

namespace game {
namespace {

using engine::KeyCode;
using Kind = PetKeyAction::Kind;

constexpr float kTransition = 0.2f;

// The three kinds that cross-fade straight to the state a key names.
constexpr std::array kCrossFades{
    PetKeyAction{KeyCode::V, Kind::CrossFade, "Victory"},
    PetKeyAction{KeyCode::M, Kind::CrossFade, "Move"},
    PetKeyAction{KeyCode::I, Kind::CrossFade, "Idle"},
};
constexpr std::array kCatKeys{
    PetKeyAction{KeyCode::V, Kind::Play, "Idle"},
    PetKeyAction{KeyCode::M, Kind::Play, "Move"},
    PetKeyAction{KeyCode::I, Kind::LogState, "Idle", "Move"},
    PetKeyAction{KeyCode::T, Kind::TriggerIf, "Idle", "idleToMoving"},
    PetKeyAction{KeyCode::T, Kind::TriggerIf, "Move", "movingToIdle"},
};
// State names are compared as text, so they must equal the names in the model's own animator: this
// table says "Moving" where the wolf's says "Move". M has a row for "Idle" alone, so pressing it
// during "Victory" does nothing.
constexpr std::array kFoxKeys{
    PetKeyAction{KeyCode::V, Kind::TriggerIf, "Moving", "movingToVictory"},
    PetKeyAction{KeyCode::V, Kind::TriggerIf, "Idle", "idleToVictory"},
    PetKeyAction{KeyCode::M, Kind::TriggerIf, "Idle", "idleToMoving"},
    PetKeyAction{KeyCode::I, Kind::CrossFadeIf, "Victory", "Idle"},
    PetKeyAction{KeyCode::I, Kind::TriggerIf, "Moving", "movingToIdle"},
};
// Leaving "Victory" goes through I, which fires victoryToIdle; M works only after that, from
// "Idle".
constexpr std::array kWolfKeys{
    PetKeyAction{KeyCode::V, Kind::TriggerIf, "Move", "movingToVictory"},
    PetKeyAction{KeyCode::V, Kind::TriggerIf, "Idle", "idleToVictory"},
    PetKeyAction{KeyCode::M, Kind::TriggerIf, "Idle", "idleToMoving"},
    PetKeyAction{KeyCode::I, Kind::TriggerIf, "Victory", "victoryToIdle"},
    PetKeyAction{KeyCode::I, Kind::TriggerIf, "Move", "movingToIdle"},
};
// The floating kinds only move or celebrate.
constexpr std::array kMoveOrVictoryKeys{
    PetKeyAction{KeyCode::V, Kind::TriggerIf, "Move", "movingToVictory"},
    PetKeyAction{KeyCode::M, Kind::TriggerIf, "Victory", "victoryToMoving"},
};
// V and M switch states from anywhere, whereas T depends on the current state: ohImWrong from
// "Victory", didPlayerWin from "Move", and nothing from other states.
constexpr std::array kBeanbotKeys{
    PetKeyAction{KeyCode::V, Kind::Play, "Victory"},
    PetKeyAction{KeyCode::M, Kind::Play, "Move"},
    PetKeyAction{KeyCode::I, Kind::LogState, "Victory", "Move"},
    PetKeyAction{KeyCode::T, Kind::TriggerIf, "Victory", "ohImWrong"},
    PetKeyAction{KeyCode::T, Kind::TriggerIf, "Move", "didPlayerWin"},
};

// Every action of a key is judged on the state before the key, so a trigger fired by one row
// does not make the next row match.
void Run(engine::Animator& animator, const PetKeyAction& action, const engine::AnimatorStateInfo& before) {
  const std::string state(action.state);
  switch (action.kind) {
    case Kind::CrossFade: animator.CrossFade(state, kTransition, 0, 0.f); break;
    case Kind::Play: animator.Play(state, 0, 0.f); break;
    case Kind::TriggerIf:
      if (before.IsName(action.state)) animator.SetTrigger(std::string(action.trigger));
      break;
    case Kind::CrossFadeIf:
      if (before.IsName(action.state)) animator.CrossFade(std::string(action.trigger), kTransition, 0, 0.f);
      break;
    // Both fields are state names here, and if neither is current nothing is logged.
    case Kind::LogState:
      if (before.IsName(action.state)) engine::log::Info(state);
      if (before.IsName(action.trigger)) engine::log::Info(std::string(action.trigger));
      break;
  }
}

}  // namespace

ENGINE_COMPONENT(PetAnimation) {}
ENGINE_COMPONENT(BeeAnimation) {}
ENGINE_COMPONENT(CatAnimation) {}
ENGINE_COMPONENT(FoxAnimation) {}
ENGINE_COMPONENT(WolfAnimation) {}
ENGINE_COMPONENT(PuffballAnimation) {}
ENGINE_COMPONENT(GreenSlimeAnimation) {}
ENGINE_COMPONENT(RedSlimeAnimation) {}
ENGINE_COMPONENT(BeanbotAnimation) {}
ENGINE_STATICS(PetAnimation);

void PetAnimation::ResetStatics() { anim = nullptr; }

// Every branch assigns anim_, so enabling again replaces whatever an earlier enable found.
void PetKeyScript::OnEnable() {
  switch (Place()) {
    case PetAnimatorPlace::Own: anim_ = GetComponent<engine::Animator>(); break;
    case PetAnimatorPlace::FirstChild:
      // The child count is checked before GetChild(0); a model without children gets a null
      // animator, and Update then returns early.
      anim_ = transform().childCount() > 0
                  ? transform().GetChild(0)->gameObject().GetComponent<engine::Animator>()
                  : nullptr;
      break;
    case PetAnimatorPlace::ClassWide: anim_ = nullptr; break;
  }
}

// The class-wide animator is read afresh on each call, so an assignment to PetAnimation::anim
// takes effect without enabling the script again.
engine::Animator* PetKeyScript::animator() const {
  return Place() == PetAnimatorPlace::ClassWide ? PetAnimation::anim.get() : anim_.get();
}

void PetKeyScript::Update() {
  if (!engine::Input::devShortcuts()) return;
  engine::Animator* animator = this->animator();
  if (!animator) return;
  // Taken once, before the loop. When the cat is in "Idle" and T is pressed, the first T row fires
  // idleToMoving and the second still compares "Move" with "Idle" and stays quiet.
  const engine::AnimatorStateInfo before = animator->GetCurrentAnimatorStateInfo(0);
  // The loop must not stop at the first matching key, since several rows may share one: the fox's
  // V has a row for "Moving" and another for "Idle".
  for (const PetKeyAction& action : Actions()) {
    if (engine::Input::GetKeyDown(action.key)) Run(*animator, action, before);
  }
}

// The spans returned here and below view namespace-level arrays, which last for the whole program,
// so they stay valid after the call.
std::span<const PetKeyAction> PetAnimation::Actions() const { return kCrossFades; }
std::span<const PetKeyAction> BeeAnimation::Actions() const { return kCrossFades; }
std::span<const PetKeyAction> CatAnimation::Actions() const { return kCatKeys; }
std::span<const PetKeyAction> FoxAnimation::Actions() const { return kFoxKeys; }
std::span<const PetKeyAction> WolfAnimation::Actions() const { return kWolfKeys; }
std::span<const PetKeyAction> PuffballAnimation::Actions() const { return kMoveOrVictoryKeys; }
std::span<const PetKeyAction> GreenSlimeAnimation::Actions() const { return kMoveOrVictoryKeys; }
std::span<const PetKeyAction> RedSlimeAnimation::Actions() const { return kMoveOrVictoryKeys; }
std::span<const PetKeyAction> BeanbotAnimation::Actions() const { return kBeanbotKeys; }

void BeanbotAnimation::OnEnable() {
  // The base call has to come first because it finds the animator used on the next line. That Play
  // does not depend on devShortcuts, unlike the key handling.
  PetKeyScript::OnEnable();
  if (engine::Animator* animator = this->animator()) animator->Play("Move", 0, 0.f);
}

}  // namespace game
