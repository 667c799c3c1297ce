#pragma once
// On a level's seeker container: remembers where its seekers (the direct children tagged
// "Character") stood when it first came on, and puts them back there whenever it goes off, so
// every round starts from the level's own positions.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class EnemiesController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> childrenList;
  std::vector<engine::Vector3> originalPosition;  // parallel to childrenList

  void Start() override;
  void OnDisable() override;
};

}  // namespace game
