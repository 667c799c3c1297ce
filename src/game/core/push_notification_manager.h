#pragma once
// The game's local notifications: permission, the channel, and one scheduled notification per
// notification type, whose identifier the saved record keeps.
#include <string>

#include "game/core/enums.h"
#include "game/core/singleton.h"

namespace game {

class PushNotificationManager : public Singleton<PushNotificationManager> {
 public:
  void StartRequest();
  void RequestAuthorization();
  void RequestNotificationChannelForAndroid();
  // Only once the channel is registered. Keeps the identifier when the type has none yet.
  void ScheduleNotification(PushNotificationType type, const std::string& content, int timer);
  // The caller saves the record.
  void CancelNotification(PushNotificationType type);
};

}  // namespace game
