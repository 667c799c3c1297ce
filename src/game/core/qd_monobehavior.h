#pragma once
// The base behaviour of many game components: cached access to the game manager and the
// configuration, and the hooks an object pool calls. It keeps no transform cache of its own
// (no `privateTransform`): the engine's `transform()` is already a stored reference, as cheap as
// a cached one.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class GameManager;
class ConfigManager;

class QdMonobehavior : public engine::Component {
 public:
  GameManager* GM();
  ConfigManager* Cfg();

  // Called when the object is taken from, or given back to, an object pool.
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}

 protected:
  engine::Ref<GameManager> gameManager;
  engine::Ref<ConfigManager> cfg;
};

}  // namespace game
