#pragma once
// A simpler scene loader for a button: it shows its own loading screen and bar while the scene
// loads in the background.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class LevelLoader : public engine::Component {
 public:
  inline static engine::Ref<LevelLoader> Instance;

  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::Slider> loadingBar;

  void LoadLevel(int sceneIndex);

  void Awake() override;
  static void ResetStatics();

 private:
  engine::Routine LoadAsynchronously(int sceneIndex);
};

}  // namespace game
