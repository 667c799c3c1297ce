/*
 * Turns a colour into the name that prefixes a log line.
 */
#include "game/core/qd_debug.h"

#include "engine/core/statics.h"
#include "game/core/string_extensions.h"

namespace game {

ENGINE_STATICS(QdDebug);

std::string QdDebug::ColorName(QdColor color) { return StringExtensions::EnumName(color); }

}  // namespace game
