#pragma once
// A key slot that shows itself empty whenever it comes on: child 0 (the filled key) off, child 1
// (the empty key) on.
#include "engine/core/component.h"

namespace game {

class KeyStatus : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
