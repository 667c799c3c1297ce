#pragma once
// The level's "Coins" group: every time it comes on, all its coins come back; every time it goes
// off, each coin model is stood up again as it was placed and the coin is put away.
//
// The lists grow by one entry per coin on every enabling and are never cleared; a model's
// rotation is looked up at its first entry, so it is always the rotation of the first enabling.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
}

namespace game {

class CoinController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> childrenList;  // the coin models
  std::vector<engine::Quaternion> originalRotation;          // parallel to childrenList

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
