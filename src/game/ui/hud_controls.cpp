#include "game/ui/hud_controls.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/ui/ui_controller.h"

namespace game {

ENGINE_COMPONENT(HudControls) {}

void HudControls::Update() {
  const engine::GameObject* hud = UIController::inGameUIStatic.get();
  const bool wanted = hud && hud->activeInHierarchy();
  if (static_cast<int>(wanted) != shown_) Show(wanted);
}

void HudControls::Show(bool shown) {
  shown_ = shown;
  // A stick switched off lets go of its finger; the keys steer the player either way.
  std::vector<engine::Ref<engine::GameObject>> controls;
  for (engine::Transform* child : transform().children()) controls.emplace_back(&child->gameObject());
  for (const engine::Ref<engine::GameObject>& control : controls) {
    if (control) control->SetActive(shown);
  }
}

}  // namespace game
