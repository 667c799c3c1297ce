/*
 * A statics reset opens the lock that all teleporters share.
 */
#include "game/world/teleport.h"

#include "engine/core/statics.h"

namespace game {

ENGINE_STATICS(Teleport);

void Teleport::ResetStatics() { teleportLock = false; }

}  // namespace game
