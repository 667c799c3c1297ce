#pragma once
// The standard shader's four render modes, as the float properties, keywords and queue that
// select them. Switching sets every one of them, so a mode never inherits half of another.
#include "engine/render/material.h"

namespace engine {

enum class RenderMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

void ApplyRenderMode(Material& material, RenderMode mode);

}  // namespace engine
