/*
 * Registers the notification channel and schedules or cancels local notifications, with the state
 * kept in the saved record. StartRequest notes the request and goes on to register the channel,
 * which sets EnablePN; until that flag is set, ScheduleNotification does nothing. Identifiers are
 * stored per notification type, which is how CancelNotification finds the one to withdraw.
 */
#include "game/core/push_notification_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/services/local_notifications.h"
#include "game/core/database.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

constexpr const char* kChannelId = "GameNotification";

// The record the notifications are noted in, or null (and a warning) before it is loaded.
GameData* Record(const char* operation) {
  // Looks without creating, so asking for the record does not bring a GameManager into being.
  GameManager* manager = GameManager::ExistingInstance();
  if (manager && manager->Data) return &*manager->Data;
  engine::log::Warning(std::string("PushNotificationManager.") + operation +
                       ": the saved record is not loaded");
  return nullptr;
}

}  // namespace

ENGINE_COMPONENT(PushNotificationManager) {
  t.method("StartRequest", &PushNotificationManager::StartRequest);
}

void PushNotificationManager::StartRequest() {
  GameData* record = Record("StartRequest");
  if (!record) return;
  record->Setting.RequestedPN = true;
  Database::SaveData();
  RequestAuthorization();
}

void PushNotificationManager::RequestAuthorization() {
  RequestNotificationChannelForAndroid();
  engine::log::Info("PSN >Request for Push Notification");
}

void PushNotificationManager::RequestNotificationChannelForAndroid() {
  engine::LocalNotifications::RegisterChannel(
      {kChannelId, "Tandrel Channel", "Generic notifications", 4});
  // The channel is registered by now even when no record is loaded; only the flag is then left
  // unset.
  GameData* record = Record("RequestNotificationChannelForAndroid");
  if (!record) return;
  record->Setting.EnablePN = true;
  Database::SaveData();
}

void PushNotificationManager::ScheduleNotification(PushNotificationType type,
                                                   const std::string& content, int timer) {
  GameData* record = Record("ScheduleNotification");
  if (!record || !record->Setting.EnablePN) return;
  engine::log::Info("PSN >Set Notification: " + content + " - After " + std::to_string(timer) +
                    " secs");
  // The timer becomes an absolute moment: 3600 means one hour from now by the device clock.
  const std::optional<int> id = engine::LocalNotifications::Schedule(
      kChannelId, {"", content, "icon_0", "icon_1", engine::DateTime::Now().AddSeconds(timer)});
  if (!id) return;
  // An existing entry is not overwritten, and the record is saved only when one was added.
  // Cancelling the type first makes room for a new identifier.
  if (record->Setting.AndroidPNIndexes.emplace(type, *id).second) Database::SaveData();
}

void PushNotificationManager::CancelNotification(PushNotificationType type) {
  GameData* record = Record("CancelNotification");
  if (!record) return;
  auto entry = record->Setting.AndroidPNIndexes.find(type);
  if (entry == record->Setting.AndroidPNIndexes.end()) return;
  // The identifier must be used before the erase, which invalidates the entry.
  engine::LocalNotifications::Cancel(entry->second);
  record->Setting.AndroidPNIndexes.erase(entry);
}

}  // namespace game
