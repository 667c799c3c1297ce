#pragma once
// The scene's sound effects by name, with their volume set by a slider and kept in the
// preference store. Callers find the active manager each time they play something; when its
// switch has turned it off there is none, and the caller carries on:
//   SFXManager::Play("KLV_SFXJump");
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "game/services/sound_entries.h"

namespace game {

class SFXManager : public engine::Component {
 public:
  std::vector<SoundEffect> sfxList;
  engine::Ref<engine::Slider> sfxVolumeSlider;

  // The active manager of the loaded scenes, or null.
  static SFXManager* Active();
  // On the active manager; false when there is none or it cannot play the name.
  static bool Play(const std::string& name);
  static void Stop(const std::string& name);

  // False (and "Cannot find sfx" in the log) when no entry has that name or it has no source.
  bool PlaySfx(const std::string& name);
  void StopPlayingSfx(const std::string& name);
  // Bound to the slider: every source and the stored volume follow it.
  void ChangeVolume();
  void LoadSfxVolume();
  void SaveSfxVolume();
  float volume() const;

  void Awake() override;

 private:
  float volume_ = 1.f;  // the slider's value when there is no slider
};

}  // namespace game
