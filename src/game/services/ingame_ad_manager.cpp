/*
 * Remembers whether the player has already used the two in-round offers, for callers that may run
 * with or without a manager in the scene. OnEnable copies the stored flags into the component, the
 * static methods then read and change those copies, and OnDisable writes them back. Without an
 * instance, the same methods go straight to the preference store.
 */
#include "game/services/ingame_ad_manager.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "game/core/stored_prefs.h"

namespace game {
namespace {

// The manager's flag when there is one, else the stored one.
bool UsedBefore(int IngameAdManager::*flag, const StoredKey<int>& key) {
  if (IngameAdManager* manager = IngameAdManager::Instance.get()) return manager->*flag == 1;
  return StoredPrefs::Read(key) == 1;
}

void MarkUsed(int IngameAdManager::*flag, const StoredKey<int>& key) {
  if (IngameAdManager* manager = IngameAdManager::Instance.get()) {
    // With a manager, the mark stays in memory until OnDisable saves it. Only 0 is raised to 1;
    // another value is left alone, and UsedBefore counts it as unused.
    if (manager->*flag == 0) manager->*flag = 1;
    return;
  }
  StoredPrefs::Write(key, 1);
  StoredPrefs::Save();
}

}  // namespace

ENGINE_COMPONENT(IngameAdManager) {}
ENGINE_STATICS(IngameAdManager);

void IngameAdManager::ResetStatics() { Instance = nullptr; }

bool IngameAdManager::PowerUpUsedBefore() {
  return UsedBefore(&IngameAdManager::hasPlayerActivateBuffPowerUpOnce, Keys::HasPlayerActivateBuffPowerUpOnce);
}
bool IngameAdManager::SeeThroughUsedBefore() {
  return UsedBefore(&IngameAdManager::hasPlayerActivateBuffSeeThroughOnce, Keys::HasPlayerActivateBuffSeeThroughOnce);
}
void IngameAdManager::MarkPowerUpUsed() {
  MarkUsed(&IngameAdManager::hasPlayerActivateBuffPowerUpOnce, Keys::HasPlayerActivateBuffPowerUpOnce);
}
void IngameAdManager::MarkSeeThroughUsed() {
  MarkUsed(&IngameAdManager::hasPlayerActivateBuffSeeThroughOnce, Keys::HasPlayerActivateBuffSeeThroughOnce);
}

void IngameAdManager::Awake() { Instance = this; }

void IngameAdManager::OnEnable() {
  // The store and lucky wheel flags start afresh on each enable and are not saved, unlike the two
  // offer flags.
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
