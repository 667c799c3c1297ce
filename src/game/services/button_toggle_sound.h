#pragma once
// The settings' two on/off switches: the music switch turns the scene's music manager's object
// off and on, the sound switch the effects manager's. The knob slides to the other side and the
// track takes the state's colour. The state is not stored: a reloaded scene has both on.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "engine/ui/image.h"

namespace game {

// What both switches share; each names its manager field and log prefix.
class SoundSwitch : public engine::Component {
 public:
  int switchState = 1;  // 1 on, -1 off
  engine::Ref<engine::GameObject> switchButton;      // the knob
  engine::Ref<engine::GameObject> switchBackground;  // the track
  engine::Ref<engine::Image> switchBackgroundImage;
  engine::Color onColor{0.35f, 0.8f, 0.4f, 1.f};
  engine::Color offColor{0.55f, 0.55f, 0.6f, 1.f};

  void OnSwitchButtonClicked();
  void OnEnable() override;

 protected:
  virtual engine::GameObject* Manager() const = 0;
  virtual const char* LogPrefix() const = 0;
  virtual float KnobSeconds() const = 0;
};

class ButtonToggleMusic : public SoundSwitch {
 public:
  engine::Ref<engine::GameObject> musicManager;

 protected:
  engine::GameObject* Manager() const override { return musicManager.get(); }
  const char* LogPrefix() const override { return "Music: "; }
  float KnobSeconds() const override;
};

class ButtonToggleSound : public SoundSwitch {
 public:
  engine::Ref<engine::GameObject> soundManager;

 protected:
  engine::GameObject* Manager() const override { return soundManager.get(); }
  const char* LogPrefix() const override { return "Sound: "; }
  float KnobSeconds() const override { return 0.05f; }
};

}  // namespace game
