#pragma once
// The settings (pause) screen of a round: pause, resume, back to the menu and the haptics switch.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonSettings : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hapticManager;

  void PauseGame();
  void ResumeGame();
  // Leaves the round for the splash scene, which starts the game over; the time scale stays as
  // the pause left it, and the start-up puts it back.
  void BackToMenu();
  void ToggleHaptic();
};

// The haptics switch's look: child 0 while haptics are on, child 1 while off.
class UIButtonHaptic : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
