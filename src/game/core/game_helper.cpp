/*
 * Switches groups of objects on or off and derives a panel's layer from its name. The list
 * versions skip entries that are null or gone.
 */
#include "game/core/game_helper.h"

#include "engine/core/game_object.h"
#include "game/core/string_extensions.h"

namespace game {

void GameHelper::SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) {
  for (const engine::Ref<engine::GameObject>& object : objects) {
    if (object) object->SetActive(on);
  }
}

void GameHelper::SetActive(const std::vector<engine::GameObject*>& objects, bool on) {
  for (engine::GameObject* object : objects) {
    if (object) object->SetActive(on);
  }
}

void GameHelper::SetChildActive(const engine::Transform& parent, bool on, int exception) {
  // Handles: switching a child runs code that may reorder or destroy the children.
  const std::vector<engine::Ref<engine::Transform>> children(parent.children().begin(),
                                                             parent.children().end());
  for (size_t i = 0; i < children.size(); ++i) {
    if (engine::Transform* child = children[i].get()) {
      // With on true and exception 2, child 2 is switched off and the others on. An index outside
      // the list, such as -1, gives every child the same state.
      child->gameObject().SetActive(static_cast<int>(i) == exception ? !on : on);
    }
  }
}

PANEL_TYPE GameHelper::GetPanelType(std::string_view key) {
  // Case matters, and the match may be anywhere in the name: "PopupNotice" gives POPUP because
  // that test comes before "Noti".
  if (key.find("Screen") != std::string_view::npos) return PANEL_TYPE::SCREEN;
  if (key.find("Popup") != std::string_view::npos) return PANEL_TYPE::POPUP;
  if (key.find("Noti") != std::string_view::npos) return PANEL_TYPE::NOTIFICATION;
  return PANEL_TYPE::NONE;
}

PANEL_TYPE GameHelper::GetPanelType(UI_PANEL id) {
  return GetPanelType(StringExtensions::EnumName(id));
}

}  // namespace game
