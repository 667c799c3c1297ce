#pragma once
// The round HUD's offer container: a hiding player sees the power-up offer (child 0), a seeking
// player the see-through-walls offer (child 1). Both go when the container goes.
#include "engine/core/component.h"

namespace game {

class UIBuffButton : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(bool hiderOffer, bool seekerOffer);
};

}  // namespace game
