#pragma once
// The escape point: the player bumping into it reaches the exit, and the point goes away.
#include "engine/core/component.h"

namespace game {

class ExitTrigger : public engine::Component {
 public:
  static constexpr const char* kPlayerWord = "Player";

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
