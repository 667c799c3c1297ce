#pragma once
// The developer start: `hideaway --level N` opens that level, and `--role hider|seeker` drops
// the player straight into it, controllable and seen through the player's own camera, without
// the menu, the role announcement, the camera's fly-in or the countdowns. With `--dev`, U
// switches the punch power-up on and off, to try it without a pick-up. `--bonus` goes on into the
// bonus level.
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelsManager;

class DeveloperStart : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  bool poweredUp = false;  // by the U key
  // Switches the gameplay scene's active level to the named one; false when there is none.
  static bool OpenLevel(const LevelsManager& levels, const std::string& name);
  void PlaceAtSpawnPoint(const engine::GameObject& level);
  void Play(bool asSeeker);
  void UsePlayerCamera();
};

}  // namespace game
