/*
 * Moves the specter and decides when it vanishes. OnEnable plays the sound and draws a target;
 * Update probes for walls, glides and counts the lifetime. The wall probe, the player's trigger
 * and the timeout all end in DestroySpectre, which also releases BonusLevelManager::lockCreate so
 * that another cycle can begin.
 */
#include "game/bonus/the_specter.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/services/sfx_manager.h"

namespace game {
namespace {

const engine::Vector3 kWorldUp(0.f, 1.f, 0.f);

}  // namespace

ENGINE_COMPONENT(TheSpecter) {
  t.field("existTime", &TheSpecter::existTime)
      .field("speed", &TheSpecter::speed)
      .field("friction", &TheSpecter::friction)
      .field("heightMultiplierGround", &TheSpecter::heightMultiplierGround)
      .field("sightDist", &TheSpecter::sightDist);
}
ENGINE_COMPONENT(TheSpecterAnimation) {}

void TheSpecter::OnEnable() {
  const engine::Vector3 at = transform().position();
  engine::log::Info("Specter " + gameObject().name + " at x " + std::to_string(at.x) + ", z " + std::to_string(at.z));
  SFXManager::Play(kSound);
  timer = 0.f;
  isActive = true;
  positionX = engine::Random::Range(-kTargetRange, kTargetRange);
  positionZ = engine::Random::Range(-kTargetRange, kTargetRange);
  // The target keeps the specter's own height, so the glide stays level.
  newPos = engine::Vector3(positionX, transform().position().y, positionZ);
}

void TheSpecter::Update() {
  if (!isActive) return;
  // Probed before moving, so a specter that appears within sightDist of a wall in a probed
  // direction vanishes without taking a step.
  if (DectectWall()) return;
  const float dt = engine::Time::deltaTime();
  timer += dt;
  // A fixed share of the remaining way each second: it slows as it nears the target.
  engine::Transform& self = transform();
  // With speed 3, friction 0.5 and a 0.02 second frame the share is 0.03: from 100 units away it
  // moves 3, then 2.91 of the remaining 97.
  self.SetPosition(engine::math::Lerp(self.position(), newPos, dt * speed * friction));
  self.LookAt(newPos);
  if (timer >= static_cast<float>(existTime)) DestroySpectre();
}

bool TheSpecter::DectectWall() {
  const engine::Transform& self = transform();
  // Raised above the specter's position, so that level rays do not start at its base.
  const engine::Vector3 origin = self.position() + kWorldUp * heightMultiplierGround;
  const engine::Vector3 forward = self.forward();
  const engine::Vector3 right = self.right();
  // The fan covers ahead, both diagonals and both sides, but not behind. The diagonal sums are
  // about 1.41 long, hence the normalizing.
  const engine::Vector3 directions[] = {forward, glm::normalize(forward + right), glm::normalize(forward - right),
                                        -right, right};
  for (const engine::Vector3& direction : directions) {
    if (engine::Physics::Raycast(origin, direction, sightDist)) {
      DestroySpectre();
      return true;
    }
  }
  return false;
}

void TheSpecter::OnTriggerEnter(engine::Collider& other) {
  if (other.shape() != engine::ColliderShape::Box) return;
  if (other.gameObject().name.find(kPlayerWord) == std::string::npos) return;
  DestroySpectre();
}

void TheSpecter::DestroySpectre() {
  // Several causes can meet before the object is gone. Without this guard a late call could clear
  // a lock that the next cycle has already taken.
  if (!isActive) return;
  isActive = false;
  BonusLevelManager::lockCreate = false;
  engine::Destroy(gameObject());
}

void TheSpecterAnimation::OnEnable() {
  const auto& children = transform().children();
  // Only the first child is searched; without children the handle is null and Update skips the
  // cross-fade.
  _animator = children.empty() ? nullptr : children.front()->gameObject().GetComponent<engine::Animator>();
}

void TheSpecterAnimation::Update() {
  if (!engine::Input::devShortcuts() || !engine::Input::GetKeyDown(engine::KeyCode::M)) return;
  if (engine::Animator* animator = _animator.get()) animator->CrossFade("Move", 0.2f, 0, 0.f);
}

}  // namespace game
