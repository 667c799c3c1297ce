#include "game/services/ingame_ad_manager.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "game/core/stored_prefs.h"

namespace game {

ENGINE_COMPONENT(IngameAdManager) {}
ENGINE_STATICS(IngameAdManager);

void IngameAdManager::ResetStatics() { Instance = nullptr; }

void IngameAdManager::OnEnable() {
  Instance = this;
  hasPlayerOpenedStoreOnce = false;
  hasPlayerOpenedLuckyWheelOnce = false;
  hasPlayerActivateBuffSeeThroughOnce = StoredPrefs::Read(Keys::HasPlayerActivateBuffSeeThroughOnce);
  hasPlayerActivateBuffPowerUpOnce = StoredPrefs::Read(Keys::HasPlayerActivateBuffPowerUpOnce);
}

void IngameAdManager::OnDisable() {
  StoredPrefs::Write(Keys::HasPlayerActivateBuffSeeThroughOnce, hasPlayerActivateBuffSeeThroughOnce);
  StoredPrefs::Write(Keys::HasPlayerActivateBuffPowerUpOnce, hasPlayerActivateBuffPowerUpOnce);
  StoredPrefs::Save();
}

}  // namespace game
