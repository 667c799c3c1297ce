#pragma once
// The panel framework's sound table (data/config/sound_config.json, ConfigManager::Audio): the
// clip of each template sound type, the background tracks, and the two volumes. A type listed
// twice is refused when the file is read, so the lookup never has to choose.
#include <map>
#include <string>
#include <vector>

#include "game/core/enums.h"

namespace game {

struct Sfx {
  std::string m_audioClip;  // a name in the clip library
  TYPE_SOUND m_typeSound = TYPE_SOUND::NONE;
};

struct Bgm {
  std::string name;
  std::string track;  // a name in the clip library
};

class SoundConfig {
 public:
  float VolumeSFX = 1.f;
  float VolumeBGM = 1.f;
  std::vector<Sfx> ListSfx;
  std::vector<Bgm> ListBgm;

  // The clip of `type`, or BUTTON's when the table has none for it (empty when neither).
  const std::string& GetAudio(TYPE_SOUND type) const;

 private:
  // Built from ListSfx on first use.
  mutable std::map<TYPE_SOUND, std::string> dictAudioClip;
  mutable bool dictBuilt = false;
};

// An error text (file, key and problem), or empty when `out` was filled.
std::string LoadConfigAsset(const std::string& relativePath, SoundConfig& out);

}  // namespace game
