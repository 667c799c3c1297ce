#pragma once
// On the cage template. A cage put up under the player's cage container hangs over the player
// wherever it goes; a hider's cage, parented to its hider, follows nothing this way.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CageFollowPlayer : public engine::Component {
 public:
  // How far above the player's feet the cage's top sits.
  static constexpr float kHeight = 2.1f;

  engine::Ref<engine::GameObject> player;
  bool containPlayer = false;

  void Start() override;
  void Update() override;
};

}  // namespace game
