#pragma once
// Small helpers for switching groups of objects.
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameHelper {
 public:
  // Each object that still exists takes `on`; nothing for an empty collection.
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on);
  static void SetActive(const std::vector<engine::GameObject*>& objects, bool on);
  // Every child takes `on`, except the one at `exception`, which takes the opposite.
  static void SetChildActive(const engine::Transform& parent, bool on, int exception);
};

}  // namespace game
