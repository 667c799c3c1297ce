/*
 * Click handlers that reset the level state, ask Player for a role and then load a scene. The
 * request comes before the load, so it is already raised when the new scene starts.
 */
#include "game/levels/start_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/enums.h"
#include "game/levels/level_manager.h"
#include "game/player/player.h"

namespace game {

ENGINE_COMPONENT(StartButton) { t.method("PlayGame", &StartButton::PlayGame); }
ENGINE_COMPONENT(StartMaze) { t.method("PlayMaze", &StartMaze::PlayMaze); }

void StartButton::PlayGame() {
  LevelManager::ResetLevel();
  const std::string& name = gameObject().name;
  engine::log::Info("Button " + name + " Clicked!");
  // The match is case-sensitive and "Hider" is tested first. A name with neither word asks for no
  // role, and the gameplay scene loads all the same.
  if (name.find("Hider") != std::string::npos) {
    Player::UnlockMakePlayerHider();
  } else if (name.find("Seeker") != std::string::npos) {
    Player::UnlockMakePlayerSeeker();
  }
  engine::SceneManager::LoadScene(static_cast<int>(SCENE_INDEX::Gameplay));
}

void StartMaze::PlayMaze() {
  LevelManager::ResetLevel();
  Player::UnlockMakePlayerHider();
  engine::SceneManager::LoadScene(static_cast<int>(SCENE_INDEX::Bonus));
}

}  // namespace game
