#pragma once
// Where the renderer gets the 2D layer it draws over the scene each frame. The UI module sets
// `fill`; the renderer calls it with the list sized to the screen, after the 3D cameras.
#include <functional>

#include "engine/core/world.h"
#include "engine/render/draw_list_2d.h"

namespace engine {

class UiDrawSource : public Service {
 public:
  explicit UiDrawSource(World&) {}
  std::function<void(DrawList2D& list)> fill;
};

}  // namespace engine
