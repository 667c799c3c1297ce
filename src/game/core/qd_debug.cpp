#include "game/core/qd_debug.h"

#include "game/core/string_extensions.h"

namespace game {

std::string QdDebug::ColorName(QdColor color) { return StringExtensions::EnumName(color); }

}  // namespace game
