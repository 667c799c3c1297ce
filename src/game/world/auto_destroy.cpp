/*
 * Counts game time from the last enabling or spawn and, once more than timeOut seconds have
 * passed, switches the object off or destroys it according to typeDestroy.
 */
#include "game/world/auto_destroy.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace game {

ENGINE_COMPONENT(AutoDestroy) {
  t.field("timeOut", &AutoDestroy::timeOut)
      .field("typeDestroy", &AutoDestroy::typeDestroy)
      .field("Pool", &AutoDestroy::Pool);
}

void AutoDestroy::OnEnable() { timeStart = engine::Time::time(); }

void AutoDestroy::OnSpawned() { timeStart = engine::Time::time(); }

void AutoDestroy::Update() {
  // Exactly timeOut seconds is still within its life; the end comes on the first update after
  // that.
  if (engine::Time::time() - timeStart <= timeOut) return;
  switch (typeDestroy) {
    case TYPE_DESTROY::DISABLE:
    case TYPE_DESTROY::DESPAWN:
      gameObject().SetActive(false);
      break;
    case TYPE_DESTROY::DESTROY:
      world().Destroy(gameObject());
      break;
  }
}

}  // namespace game
