#pragma once
// On a container of pick-ups: every time the container comes on, all of its direct children
// come on too, bringing back the pick-ups that switched themselves off in the last play.
#include "engine/core/component.h"

namespace game {

class BuffInit : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
