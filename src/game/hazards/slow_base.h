#pragma once
// A puddle: a hiding player who walks in is slowed until walking out; a seeking player is never
// slowed. Switching a puddle off while the player is slowed gives the speed back, whatever the
// role. Any character stepping in splashes (the effects under the puddle play).
#include "engine/core/component.h"

namespace game {

class SlowBase : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;
};

}  // namespace game
