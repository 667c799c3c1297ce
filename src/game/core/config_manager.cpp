/*
 * Registers the two settings blocks of ConfigManager as scene fields whose JSON value is a path,
 * not the settings themselves. Each reader rejects a value that is not a string, then lets
 * LoadConfigAsset fill the member in place; the returned text is the error, and an empty text
 * means success.
 */
#include "game/core/config_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(ConfigManager) {
  t.customField<GameConfig>("Game", &ConfigManager::Game,
                            [](GameConfig& config, const nlohmann::json& value) -> std::string {
                              if (!value.is_string()) {
                                return "expected the path of a configuration file";
                              }
                              return LoadConfigAsset(value.get<std::string>(), config);
                            })
      .customField<SoundConfig>("Audio", &ConfigManager::Audio,
                                [](SoundConfig& config, const nlohmann::json& value) -> std::string {
                                  if (!value.is_string()) {
                                    return "expected the path of a configuration file";
                                  }
                                  return LoadConfigAsset(value.get<std::string>(), config);
                                });
}

}  // namespace game
