#pragma once
// The developer start: `hideaway --level N` opens that level, and `--role hider|seeker` drops
// the player straight into it, controllable and seen through the player's own camera, without
// the menu, the role announcement, the camera's fly-in or the countdowns.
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

 private:
  // Switches the gameplay scene's active level to the named one; false when there is none.
  static bool OpenLevel(const LevelsManager& levels, const std::string& name);
  void PlaceAtSpawnPoint(const engine::GameObject& level);
  void Play(bool asSeeker);
  void UsePlayerCamera();
};

}  // namespace game
