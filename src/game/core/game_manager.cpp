/*
 * Runs the start-up sequence and holds the loaded game record. Awake loads or creates the record
 * first, because notifications and graphics both read it, then initialises the panels, applies the
 * settings through the OnUpdateSetting event and asks for the gameplay scene. Quitting, losing
 * focus and pausing all lead to Logout, which stamps the time and saves.
 */
#include "game/core/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/services/network_reachability.h"
#include "game/core/config_manager.h"
#include "game/core/database.h"
#include "game/core/event_global_manager.h"
#include "game/core/loading_manager.h"
#include "game/core/push_notification_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/gui_manager.h"

namespace game {
namespace {

constexpr int kReminderSlackSeconds = 1800;
constexpr const char* kReminderText = "More funny challenges ahead. Play now!";

}  // namespace

ENGINE_COMPONENT(GameManager) {
  t.customField<QdGameSetting>(
       "GameSetting", &GameManager::GameSetting,
       [](QdGameSetting& setting, const nlohmann::json& value) -> std::string {
         if (!value.is_string()) return "expected the path of a configuration file";
         return LoadConfigAsset(value.get<std::string>(), setting);
       })
      .method("Logout", &GameManager::Logout)
      .method("UpdateGraphicSetting", &GameManager::UpdateGraphicSetting);
}
ENGINE_STATICS(GameManager);

void GameManager::ResetStatics() {
  // A full width of zero means not measured yet; UpdateGraphicSetting then takes the size from the
  // screen.
  fullWidth = 0;
  fullHeight = 0;
  halvedWidth = 0;
  halvedHeight = 0;
}

std::string GameManager::GameVersion() const {
  return GameSetting.GameVersion + "." + std::to_string(GameSetting.BundleVersion) + "." +
         std::to_string(GameSetting.BuildVersion);
}

std::string GameManager::NoAdsId() const { return GameSetting.PackageName + ".noads"; }

bool GameManager::EnableAds() {
  // The remote switch is tested first, so it turns ads off whether or not the player bought their
  // removal. With no remote manager and no loaded record, ads count as enabled.
  if (const RemoteConfigManager* remote = RemoteConfigManager::ExistingInstance();
      remote && !remote->AdsEnabled) {
    return false;
  }
  if (const GameManager* manager = ExistingInstance(); manager && manager->Data) {
    return !manager->Data->User.PurchasedNoAds;
  }
  return true;
}

bool GameManager::NetworkAvailable() {
  return engine::Network::reachability() != engine::NetworkReachability::NotReachable;
}

void GameManager::DestroyChildren(engine::Transform& parent) {
  // Going from the last index down keeps the remaining indices valid if a child leaves the list on
  // the way.
  for (int i = parent.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent.GetChild(i)->gameObject();
    child.SetActive(false);
    engine::Destroy(child);
  }
}

// The start-up sequence. It does not take the singleton's creation step: the instance is the
// one the lookup finds, so a splash scene loaded again repeats the sequence with the
// surviving managers.
void GameManager::Awake() {
  LoadGameData();
  SetupPushNotification();
  if (GUIManager* gui = GUIManager::Instance()) gui->Init();
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    // OnEnable adds the same listener. GameEvent refuses the duplicate, so the method still runs
    // once per dispatch.
    events->OnUpdateSetting.AddListener<&GameManager::UpdateGraphicSetting>(*this);
    // This dispatch applies the stored settings at start-up; UpdateGraphicSetting would return at
    // once if the record were not loaded yet.
    events->OnUpdateSetting.Dispatch();
  }
  if (LoadingManager* loading = LoadingManager::Instance()) {
    loading->LoadScene(SCENE_INDEX::Gameplay, {}, false);
  }
  if (GameManager* instance = Instance()) instance->GameInited = true;
}

void GameManager::OnEnable() {
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    events->OnUpdateSetting.AddListener<&GameManager::UpdateGraphicSetting>(*this);
  }
}

void GameManager::OnDestroy() {
  if (EventGlobalManager* events = EventGlobalManager::ExistingInstance()) {
    events->OnUpdateSetting.RemoveListener<&GameManager::UpdateGraphicSetting>(*this);
  }
}

void GameManager::LoadGameData() {
  Data = Database::LoadData();
  if (Data) return;
  // Starts from the defaults and stores them at once. LoadData has already copied an unreadable
  // text to its backup key.
  Data.emplace();
  Database::SaveData();
}

void GameManager::SetupPushNotification() {
  const ConfigManager* config = ConfigManager::Instance();
  const int minutes = config ? config->Game.MaxOfflineRemindMinute : GameConfig{}.MaxOfflineRemindMinute;
  // With the default of 720 minutes this is 720 * 60 + 1800 = 45000 seconds, or twelve and a half
  // hours.
  secondToRemindComeback = minutes * 60 + kReminderSlackSeconds;
  if (!Data) return;
  // When the record says the request was already made, the reminder is scheduled directly;
  // otherwise the request is started instead.
  if (Data->Setting.RequestedPN) {
    SetupOfflinePN();
  } else if (PushNotificationManager* notifications = PushNotificationManager::Instance()) {
    notifications->StartRequest();
  }
}

void GameManager::SetupOfflinePN() {
  PushNotificationManager* notifications = PushNotificationManager::Instance();
  if (!notifications) return;
  // Cancelled before scheduling, so that a repeated start replaces the reminder rather than adding
  // a second one.
  notifications->CancelNotification(PushNotificationType::REMIND_COMEBACK);
  notifications->ScheduleNotification(PushNotificationType::REMIND_COMEBACK, kReminderText,
                                      secondToRemindComeback);
  Database::SaveData();
}

void GameManager::UpdateGraphicSetting() {
  if (!Data) return;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  // While the screen has the halved size set earlier, the recorded full size is kept: 1080x2400
  // halved to 540x1200 is not halved again to 270x600, and switching back restores 1080x2400. Any
  // other size is taken as the new full size.
  if (fullWidth == 0 || width != halvedWidth || height != halvedHeight) {
    fullWidth = width;
    fullHeight = height;
  }
  if (Data->Setting.HighPerformance == 1) {
    engine::Application::SetTargetFrameRate(60);
    // Zero matches no real screen size, so the next call measures the full size again.
    halvedWidth = halvedHeight = 0;
    engine::Screen::SetResolution(fullWidth, fullHeight, true);
  } else {
    engine::Application::SetTargetFrameRate(30);
    halvedWidth = fullWidth / 2;
    halvedHeight = fullHeight / 2;
    engine::Screen::SetResolution(halvedWidth, halvedHeight, true);
  }
}

void GameManager::Logout() {
  if (!Data) return;
  Data->User.LastTimeLogOut = engine::DateTime::Now();
  Database::SaveData();
}

void GameManager::OnApplicationQuit() {
  // SaveData reaches the record through the singleton, so Logout runs before the base class
  // handles the quit.
  Logout();
  Singleton::OnApplicationQuit();
}

void GameManager::OnApplicationFocus(bool focused) {
  // Focus loss, pause and quit may follow one another; each Logout then just overwrites the time
  // and saves again.
  if (!focused) Logout();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) Logout();
}

}  // namespace game
