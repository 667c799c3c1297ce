#pragma once
// Local notifications, the desktop stand-in for a phone's notification service: channels,
// notifications scheduled for a moment (each gets an identifier), cancelling by identifier. The
// schedule lives in the preference store, so the next start (and `hideaway
// --list-notifications`) sees what is pending; a notification whose moment has passed counts as
// delivered and leaves the schedule.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/date_time.h"

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 none .. 4 high
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;
};

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  LocalNotification content;
};

class LocalNotifications {
 public:
  // The preference key the schedule is kept under.
  static constexpr const char* kStoreKey = "engine.localNotifications";

  // Adds or replaces a channel.
  static void RegisterChannel(const NotificationChannel& channel);
  static std::vector<NotificationChannel> Channels();
  // The new notification's identifier; nothing (and an error in the log) when the channel was
  // never registered.
  static std::optional<int> Schedule(const std::string& channelId,
                                     const LocalNotification& notification);
  // False when no pending notification has this identifier.
  static bool Cancel(int id);
  // Still to come, soonest first.
  static std::vector<ScheduledNotification> Pending();
  // One line per pending notification, for the command line.
  static std::string DescribePending();
};

}  // namespace engine
