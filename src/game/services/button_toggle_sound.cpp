/*
 * Runs a two-state switch in which a click mirrors the knob, flips the state, recolours the track
 * and toggles the manager's object. The shared base does all the work, and the two derived
 * switches supply just the manager, the log prefix and the slide time.
 */
#include "game/services/button_toggle_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/qd_debug.h"

namespace game {

ENGINE_COMPONENT(SoundSwitch) {
  t.field("switchState", &SoundSwitch::switchState)
      .field("switchButton", &SoundSwitch::switchButton)
      .field("switchBackground", &SoundSwitch::switchBackground)
      .field("switchBackgroundImage", &SoundSwitch::switchBackgroundImage)
      .field("onColor", &SoundSwitch::onColor)
      .field("offColor", &SoundSwitch::offColor)
      .method("OnSwitchButtonClicked", &SoundSwitch::OnSwitchButtonClicked);
}
ENGINE_COMPONENT(ButtonToggleMusic) {
  t.base<SoundSwitch>().field("musicManager", &ButtonToggleMusic::musicManager);
}
ENGINE_COMPONENT(ButtonToggleSound) {
  t.base<SoundSwitch>().field("soundManager", &ButtonToggleSound::soundManager);
}

// The music switch's knob moves in a sliver of the last frame: next to instant.
float ButtonToggleMusic::KnobSeconds() const { return 0.05f * engine::Time::unscaledDeltaTime(); }

void SoundSwitch::OnEnable() {
  if (engine::GameObject* track = switchBackground.get()) {
    // The track's own image takes the place of the assigned one; a track without an image leaves
    // the assigned one in use.
    if (engine::Image* image = track->GetComponent<engine::Image>()) switchBackgroundImage = image;
  }
  switchState = 1;
}

void SoundSwitch::OnSwitchButtonClicked() {
  if (engine::GameObject* knob = switchButton.get()) {
    // The two rest positions lie equally far from the parent's zero, so changing the sign gives
    // the other side: 30 goes to -30.
    const float mirrored = -knob->transform().localPosition().x;
    engine::DOLocalMoveX(knob->transform(), mirrored, KnobSeconds());
    QdDebug::Log(LogPrefix() + std::to_string(mirrored));
  }
  // The states are 1 and -1 so that a change of sign is the whole toggle.
  switchState = -switchState;
  QdDebug::Log(LogPrefix() + std::to_string(switchState));
  if (engine::Image* image = switchBackgroundImage.get()) {
    image->color = switchState == 1 ? onColor : offColor;
  }
  if (engine::GameObject* manager = Manager()) manager->SetActive(!manager->activeSelf());
}

}  // namespace game
