#pragma once
// A development viewing aid: with the development shortcuts on (`--dev`), holding the up arrow
// tilts its object up by `angle` degrees every frame and the down arrow tilts it down, about its
// own x axis. In normal play the keys do nothing.
#include "engine/core/component.h"

namespace game {

class ChangeCameraView : public engine::Component {
 public:
  float angle = 0.f;  // degrees per frame

  void Update() override;
};

}  // namespace game
