#include "game/npc/partner.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(Partner) {}
ENGINE_STATICS(Partner);

void Partner::ResetStatics() { isAction = false; }

}  // namespace game
