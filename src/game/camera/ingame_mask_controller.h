#pragma once
// The screen overlay of the player's role: the hider's mask while hiding, the seeker's while
// seeking; switched off, it shows neither.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class IngameMaskController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> maskHider;
  engine::Ref<engine::GameObject> maskSeeker;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
