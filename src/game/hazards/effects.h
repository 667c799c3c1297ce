#pragma once
// The visible side of the level objects: their own effects played in place, and copies of the
// scene's effect templates that clear themselves away.
#include "engine/math/types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Plays (from the start, if it has finished) every particle effect under `object`.
void PlayEffectsBelow(engine::GameObject& object);

// A copy of `effectTemplate` at `position`, gone after `lifetimeSeconds`; nothing without a
// template.
void SpawnEffect(const engine::GameObject* effectTemplate, const engine::Vector3& position,
                 float lifetimeSeconds);

}  // namespace game
