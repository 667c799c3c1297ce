#pragma once
// The configuration assets the scene assigns, reachable from anywhere.
#include "game/core/config_assets.h"
#include "game/core/singleton.h"
#include "game/services/sound_config.h"

namespace game {

class ConfigManager : public Singleton<ConfigManager> {
 public:
  GameConfig Game;
  SoundConfig Audio;  // the panel framework's sounds
};

}  // namespace game
