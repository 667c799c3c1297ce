#pragma once
// Role selection between the main menu and the round. "LEVEL 1" is always played as a seeker and
// "LEVEL 2" always as a hider; from the third level on the player picks on the role-selection
// screen, each pick paid with a rewarded advertisement while advertisements are on, or skips and
// lets chance decide. These components only unlock a role; the player switches itself.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The main menu's play button.
class ButtonStartPlaying : public engine::Component {
 public:
  engine::Ref<engine::GameObject> roleSelectionUI;
  engine::Ref<engine::GameObject> mainMenuUI;

  void StartPlaying();
};

// The role-selection screen: its skip buttons (children named "ButtonSkip...") show only after
// `skipDuration`, every time it opens.
class UIRoleSelection : public engine::Component {
 public:
  float skipTimer = 0.f;
  float skipDuration = 2.f;

  void OnEnable() override;
  void Update() override;
};

// The three buttons of the role-selection screen.
class ButtonSelectRole : public engine::Component {
 public:
  static constexpr const char* kHiderPlacement = "KLV_choose_hider_role";
  static constexpr const char* kSeekerPlacement = "KLV_choose_seeker_role";

  engine::Ref<engine::GameObject> roleSelectionUI;

  void ButtonHiderOnClick();
  void ButtonSeekerOnClick();
  // Chance decides: a draw in [-1, 1], the hider role up to 0 inclusive.
  void ButtonRejectOnClick();
  // The rewarded-advertisement callbacks; the advertisement's result is not used.
  void ChooseHiderRole(int adResult);
  void ChooseSeekerRole(int adResult);
  // The role a draw picks, and the screen closed.
  void ChooseByDraw(float draw);
};

}  // namespace game
