#pragma once
// A note that hides itself a moment after it is shown.
#include "engine/core/component.h"

namespace game {

class UINote : public engine::Component {
 public:
  float existDuration = 1.5f;  // seconds of game time
  float timer = -1.f;          // negative once the note has hidden itself

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
