/*
 * Turns a character's collision into a delayed swap of the floor for its broken copy. The
 * collision handler only raises isCollapsing; Update switches the animator on in its first pass,
 * adds up frame time, then makes the copy and destroys the floor. The pieces carry their own
 * component, which acts on trigger contact.
 */
#include "game/hazards/ground_collapsed.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/core/game_layers.h"
#include "game/hazards/touch.h"

namespace game {

ENGINE_COMPONENT(GroundCollapsed) {
  t.field("collapsedGround", &GroundCollapsed::collapsedGround).field("collapseDuration", &GroundCollapsed::collapseDuration);
}
ENGINE_COMPONENT(GroundPieceDisappear) {}

void GroundCollapsed::Start() {
  isTriggered = false;
  isCollapsing = false;
  collapseCurrentTime = 0.f;
  anim = GetComponent<engine::Animator>();
  if (engine::Animator* shaking = anim.get()) shaking->SetEnabled(false);
}

void GroundCollapsed::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || !IsCharacter(collision.collider->gameObject())) return;
  engine::log::Info("Va cham");
  isCollapsing = true;
}

void GroundCollapsed::Update() {
  if (!isCollapsing) return;
  if (!isTriggered) {
    if (engine::Animator* shaking = anim.get()) shaking->SetEnabled(true);
    isTriggered = true;
  }
  collapseCurrentTime += engine::Time::deltaTime();
  // Checked once a frame, so with a duration of 1 and frames of 0.4 seconds the floor breaks on
  // the third, at 1.2.
  if (collapseCurrentTime < collapseDuration) return;
  isCollapsing = false;
  isTriggered = false;
  engine::Transform& self = transform();
  // The copy takes over the floor's pose and parent; without a template the floor simply
  // disappears.
  if (const engine::GameObject* broken = collapsedGround.get()) {
    engine::Instantiate(*broken, self.position(), self.rotation(), self.parent());
  }
  engine::Destroy(gameObject());
}

void GroundPieceDisappear::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer == kGroundLayer) engine::Destroy(gameObject());
}

}  // namespace game
