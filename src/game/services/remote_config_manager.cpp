#include "game/services/remote_config_manager.h"

#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(RemoteConfigManager) {
  t.field("min_value_revenue", &RemoteConfigManager::min_value_revenue)
      .field("config_max_day_send_revenue", &RemoteConfigManager::config_max_day_send_revenue)
      .field("AdsEnabled", &RemoteConfigManager::AdsEnabled);
}

}  // namespace game
