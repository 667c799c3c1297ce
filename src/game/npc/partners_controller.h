#pragma once
// On the level's hiders' container. It remembers where each hider starts and, when the level
// is put away, puts every hider back there for the next round.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PartnersController : public engine::Component {
 public:
  // The hiders (direct children tagged "Character") in child order, and their start positions.
  std::vector<engine::Ref<engine::GameObject>> childrenList;
  std::vector<engine::Vector3> originalPosition;

  void Start() override;
  void OnDisable() override;
};

}  // namespace game
