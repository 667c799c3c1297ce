#pragma once
// A jump pad: the player who steps on it makes it pump and keeps bouncing for as long as it
// stays on it. JumpBaseAnimation pumps a pad with the P key (development shortcuts only), to
// look at the animation.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class JumpBase : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // the pad's, on child 0

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class JumpBaseAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // on its own object

  void Awake() override;
  void Update() override;
};

// The pump: "PumpUp" from its beginning, faded in over a fifth of the state it leaves.
void PumpUp(engine::Animator* pad);

}  // namespace game
