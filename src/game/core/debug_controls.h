#pragma once
// Buttons for testing that rewrite saved progress. They act only in a development run (--dev),
// so a stray button in a scene can never wipe a player's progress.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class ExperimentButton : public engine::Component {
 public:
  // Back to the first level, shown as level 1.
  void ResetLevelOnPlayerRefs();
  // A button kept for a light switch the game does not have: it does nothing.
  void ChangeLightMode() {}
};

class ButtonResetGold : public engine::Component {
 public:
  void ResetGoldCollected();
};

class ButtonExperiment : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hiderModel;  // its children are the hider skins
  engine::Ref<engine::GameObject> petModel;    // its children are the pets

  void StartGame();
  // Only the default skin stays owned, and worn. With the button sound, as ResetPet.
  void ResetSkin();
  // No pet is owned any more.
  void ResetPet();
  // The hourly gift is due now.
  void UnlockGift();
};

}  // namespace game
