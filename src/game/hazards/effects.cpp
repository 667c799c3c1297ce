/*
 * Starts the particle systems found under an object, and places timed copies of effect templates.
 */
#include "game/hazards/effects.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace game {

void PlayEffectsBelow(engine::GameObject& object) {
  for (engine::ParticleSystem* effect : object.GetComponentsInChildren<engine::ParticleSystem>()) {
    effect->Play();
  }
}

void SpawnEffect(const engine::GameObject* effectTemplate, const engine::Vector3& position,
                 float lifetimeSeconds) {
  if (!effectTemplate) return;
  engine::GameObject& copy =
      engine::Instantiate(*effectTemplate, position, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
  // Switched on whatever the template's own state, so a template can be kept inactive in the
  // scene.
  copy.SetActive(true);
  engine::Destroy(copy, lifetimeSeconds);
}

}  // namespace game
