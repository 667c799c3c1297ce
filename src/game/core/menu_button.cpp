/*
 * Restarts the level through LevelsManager before asking for the splash scene, whose enum value is
 * used as the scene index.
 */
#include "game/core/menu_button.h"

#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/enums.h"
#include "game/levels/levels_manager.h"

namespace game {

ENGINE_COMPONENT(MenuButton) { t.method("BackToMenu", &MenuButton::BackToMenu); }

void MenuButton::BackToMenu() {
  LevelsManager::LevelRestart();
  engine::SceneManager::LoadScene(static_cast<int>(SCENE_INDEX::Splash));
}

}  // namespace game
