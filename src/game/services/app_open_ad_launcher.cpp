/*
 * Passes three triggers on to AppOpenAdManager: the network's initialisation, a delayed retry and
 * the application's pause changes. Both loading paths ask EnableAds when they fire, not when they
 * were set up, so ads turned off in the meantime stop the load.
 */
#include "game/services/app_open_ad_launcher.h"

#include "engine/core/type_registry.h"
#include "engine/services/ad_network.h"
#include "game/core/game_manager.h"
#include "game/services/app_open_ad_manager.h"

namespace game {

ENGINE_COMPONENT(AppOpenAdLauncher) { t.method("LoadAOA", &AppOpenAdLauncher::LoadAOA); }

void AppOpenAdLauncher::Init() {
  const GameManager* manager = GameManager::ExistingInstance();
  const std::string appId = manager ? manager->GameSetting.AdmobAndroidID : std::string();
  engine::LocalAdNetwork::Of(engine::World::current()).Initialize(appId, [](const std::string&) {
    if (GameManager::EnableAds()) AppOpenAdManager::Instance().LoadAOA();
  });
}

void AppOpenAdLauncher::TryGetAOA() {
  if (AppOpenAdManager::TryGetAOATime <= 0) return;
  if (AppOpenAdLauncher* launcher = Instance()) {
    // The timer names its target by text, so this string must match the method name registered
    // above.
    launcher->Invoke("LoadAOA", static_cast<float>(AppOpenAdManager::TryGetAOATime));
  }
}

void AppOpenAdLauncher::LoadAOA() {
  if (GameManager::EnableAds()) AppOpenAdManager::Instance().LoadAOA();
}

void AppOpenAdLauncher::OnApplicationPause(bool paused) {
  AppOpenAdManager::Instance().OnAppStateChanged(paused);
}

}  // namespace game
