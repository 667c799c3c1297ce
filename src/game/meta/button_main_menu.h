#pragma once
// The main menu between rounds: it names the level played next, shows the keys held (and opens
// the reward boxes by itself once three are held), plays the menu music and hides the round's
// HUD.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ButtonMainMenu : public engine::Component {
 public:
  static constexpr const char* kMenuMusic = "KLV_ThemeGeneral";
  static constexpr int kKeysThatOpenRewards = 3;

  engine::Ref<engine::Text> currentLevelName;
  engine::Ref<engine::GameObject> rewardUI;
  engine::Ref<engine::GameObject> player;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void EnterMenu();
  void ShowLevelName();
};

// A menu button that opens one of the scene's screens (the store, the wheel, the gift).
class ButtonOpenScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> screen;

  void Open();
};

}  // namespace game
