#pragma once
// A floor that collapses: a character landing on it sets it shaking (its animator comes on), and
// `collapseDuration` seconds later it is replaced by its broken copy, whose pieces fall and
// vanish on the ground. A touch during the shaking changes nothing; the floor does not come
// back when its level is enabled again.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class GroundCollapsed : public engine::Component {
 public:
  // Editor values.
  engine::Ref<engine::GameObject> collapsedGround;  // the broken floor's template
  float collapseDuration = 1.f;                     // seconds of shaking

  bool isCollapsing = false;
  float collapseCurrentTime = 0.f;
  bool isTriggered = false;
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// A piece of a broken floor: gone as soon as it reaches anything on the "Ground" layer.
class GroundPieceDisappear : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
