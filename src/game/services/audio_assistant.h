#pragma once
// The panel framework's audio player: plays the template sounds of TYPE_SOUND from the sound
// table (ConfigManager::Audio) and is what panels call for their open sound. A sound type just
// played is held in the mix buffer, which empties every few hundredths of a second, so a burst
// of panels opening together sounds once.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/services/sound_config.h"

namespace game {

class AudioAssistant : public engine::Component {
 public:
  static constexpr float mixBufferClearDelay = 0.05f;
  static constexpr float timeUnScaleDentaTime = 0.02f;

  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sfx;
  const SoundConfig* soundCfg = nullptr;
  std::string currentTrack;

  inline static engine::Ref<AudioAssistant> instance;
  inline static std::vector<TYPE_SOUND> mixBuffer;

  // Plays the type's clip once over whatever plays; nothing for NONE or a type in the buffer.
  static void Shot(TYPE_SOUND type);
  // The effects volume follows the saved sound setting: 0 when it is off.
  void UpdateSoundSetting();

  void OnEnable() override;
  void OnDisable() override;

  static void ResetStatics();

 private:
  engine::Routine ClearMixBuffer();
};

}  // namespace game
