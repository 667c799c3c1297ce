#pragma once
// The bonus-level offer, opened after every fifth level. A player who has never run the bonus
// level sees its illustration (the first run is free); later, a warning that an advertisement
// will play. The skip buttons ("ButtonSkip...") appear after `skipDuration`.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class BackroomOfferUI : public engine::Component {
 public:
  float skipTimer = 0.f;
  float skipDuration = 2.f;  // editor value
  int hadPlayerPlayedBackroomOnce = 0;
  engine::Ref<engine::GameObject> backroomIllustration;
  engine::Ref<engine::GameObject> adsWarning;

  void OnEnable() override;
  void Update() override;
};

// The offer's buttons.
class ButtonBackroom : public engine::Component {
 public:
  static constexpr const char* kPlayPlacement = "KLV_play_backroom";

  engine::Ref<engine::GameObject> backRoomOfferUI;

  // Free the first time; afterwards behind a rewarded advertisement while advertisements are on.
  void PlayBackroomLevel();
  // Leaves the gameplay scene for the bonus scene through the loading screen.
  void PlayBackroomLevelReal();
  // Back to the main menu with the level armed again.
  void DoNotPlayBackroomLevel();
};

}  // namespace game
