#pragma once
// Holds the effect templates of the level objects and publishes them class-wide when it comes
// on, so coins, teleporters, pick-ups and seekers can make copies without a scene reference of
// their own. The puddle's effect stays on the holder.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class VFXController : public engine::Component {
 public:
  // Editor values: the templates.
  engine::Ref<engine::GameObject> collectCoin1Effect;   // a coin picked up
  engine::Ref<engine::GameObject> collectCoin10Effect;  // gold for a knocked-out seeker
  engine::Ref<engine::GameObject> teleportEffect;
  engine::Ref<engine::GameObject> teleportLockEffect;
  engine::Ref<engine::GameObject> buffEffect;
  engine::Ref<engine::GameObject> puddleEffect;
  engine::Ref<engine::GameObject> hitSeekerEffect;  // the flash of a punch landing on a seeker

  inline static engine::Ref<engine::GameObject> collectCoin1EffectStatic;
  inline static engine::Ref<engine::GameObject> collectCoin10EffectStatic;
  inline static engine::Ref<engine::GameObject> teleportEffectStatic;
  inline static engine::Ref<engine::GameObject> teleportLockEffectStatic;
  inline static engine::Ref<engine::GameObject> buffEffectStatic;
  inline static engine::Ref<engine::GameObject> hitSeekerEffectStatic;

  void OnEnable() override;

  static void ResetStatics();
};

}  // namespace game
