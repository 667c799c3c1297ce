#include "game/npc/enemy.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(Enemy) {}
ENGINE_STATICS(Enemy);

void Enemy::ResetStatics() {
  isAction = false;
  isRoaring = false;
}

}  // namespace game
