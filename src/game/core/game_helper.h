#pragma once
// Small helpers for switching groups of objects, and the layer a panel id belongs to.
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "game/ui/panel_ids.h"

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

  // The layer a panel id belongs to, from its name: "Screen" before "Popup" before "Noti"; UI
  // and LOADING are never derived from a name.
  static PANEL_TYPE GetPanelType(std::string_view key);
  static PANEL_TYPE GetPanelType(UI_PANEL id);
};

}  // namespace game
