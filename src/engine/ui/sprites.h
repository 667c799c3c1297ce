#pragma once
// The sprites the canvas draws without image files: round shapes that a flat colour cannot make
// (a joystick's pad and knob, round buttons, a timer ring). Images tint them with their colour.
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

// "Circle" (a filled disc) or "Ring" (its outline); null for any other name.
TexturePtr MakeBuiltInSprite(std::string_view name);
// For messages: the names that exist.
std::string BuiltInSpriteNames();

}  // namespace engine
