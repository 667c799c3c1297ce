#pragma once
// On a root of render set-ups (one child per item, each a model and a camera drawing into the
// item's picture): the first time the root is shown, every set-up is switched on for one frame,
// so every picture holds its item, and then put back as it was. Afterwards only the set-ups the
// store switches on draw, so a grid of pictures costs one camera per frame, not one per item.
#include "engine/core/component.h"

namespace game {

class RenderSetupSnapshot : public engine::Component {
 public:
  void LateUpdate() override;

  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace game
