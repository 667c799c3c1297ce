/*
 * Keeps channels and pending notifications as one JSON record in the preferences. No schedule
 * stays in memory: each public operation reads the record through LoadCurrent, which first drops
 * what has come due, and those that change it write the whole record back with Store.
 * DescribePending formats what Pending has sorted.
 */
#include "engine/services/local_notifications.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/json_text.h"

namespace engine {
namespace {

using nlohmann::json;

struct StoredSchedule {
  int nextId = 1;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> pending;
};

// Everything about one notification read back from the store; a broken entry fails the whole
// record so that it is kept aside rather than half-read.
int IntMember(const json& object, const char* name) {
  // A missing member makes at() throw too, so both problems end in the catch block of Load.
  const std::optional<int> number = JsonInt(object.at(name));
  if (!number) throw std::invalid_argument(std::string(name) + " is not an integer of this program");
  return *number;
}

ScheduledNotification ReadNotification(const json& entry) {
  ScheduledNotification n;
  n.id = IntMember(entry, "id");
  n.channel = entry.at("channel").get<std::string>();
  n.content.title = entry.at("title").get<std::string>();
  n.content.text = entry.at("text").get<std::string>();
  n.content.smallIcon = entry.at("smallIcon").get<std::string>();
  n.content.largeIcon = entry.at("largeIcon").get<std::string>();
  const std::optional<DateTime> fire = DateTime::Parse(entry.at("fireTime").get<std::string>());
  if (!fire) throw std::invalid_argument("fireTime is not a date-time");
  n.content.fireTime = *fire;
  return n;
}

StoredSchedule Load() {
  StoredSchedule schedule;
  // Without this check a first start would try to parse empty text and report a broken record.
  if (!PlayerPrefs::HasKey(LocalNotifications::kStoreKey)) return schedule;
  const std::string text = PlayerPrefs::GetString(LocalNotifications::kStoreKey);
  // Parse failures, missing members and wrong types all arrive as std::exception, so one handler
  // covers the whole record.
  try {
    json data;
    std::string unparsed;
    if (!ParseJsonText(text, data, &unparsed)) throw std::invalid_argument(unparsed);
    schedule.nextId = IntMember(data, "nextId");
    if (schedule.nextId < 1) throw std::invalid_argument("nextId is below 1");
    for (const json& c : data.at("channels")) {
      schedule.channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                   c.at("description").get<std::string>(),
                                   IntMember(c, "importance")});
    }
    for (const json& entry : data.at("pending")) schedule.pending.push_back(ReadNotification(entry));
  } catch (const std::exception& problem) {
    // The time in the key keeps copies made at different moments apart. The copy is needed because
    // the next Store overwrites the record under kStoreKey.
    const std::string backupKey =
        std::string(LocalNotifications::kStoreKey) + ".unreadable." + DateTime::Now().ToRoundTripString();
    PlayerPrefs::SetString(backupKey, text);
    log::Error(std::string("Local notifications: the stored schedule cannot be read (") +
               problem.what() + "); it is kept under \"" + backupKey +
               "\" and an empty schedule starts");
    return StoredSchedule{};
  }
  return schedule;
}

// Writes the whole record, replacing the old one. Load reads each of these members with at(), so a
// name changed or left out here makes the next Load reject everything.
void Store(const StoredSchedule& schedule) {
  json data = {{"nextId", schedule.nextId}, {"channels", json::array()}, {"pending", json::array()}};
  for (const NotificationChannel& c : schedule.channels) {
    data["channels"].push_back({{"id", c.id},
                                {"name", c.name},
                                {"description", c.description},
                                {"importance", c.importance}});
  }
  for (const ScheduledNotification& n : schedule.pending) {
    data["pending"].push_back({{"id", n.id},
                               {"channel", n.channel},
                               {"title", n.content.title},
                               {"text", n.content.text},
                               {"smallIcon", n.content.smallIcon},
                               {"largeIcon", n.content.largeIcon},
                               {"fireTime", n.content.fireTime.ToRoundTripString()}});
  }
  PlayerPrefs::SetString(LocalNotifications::kStoreKey, data.dump());
  PlayerPrefs::Save();
}

// A notification whose moment has come was shown by the system: it is no longer pending.
StoredSchedule LoadCurrent() {
  StoredSchedule schedule = Load();
  const DateTime now = DateTime::Now();
  const size_t before = schedule.pending.size();
  std::erase_if(schedule.pending, [&](const ScheduledNotification& n) {
    // A fire time equal to now already counts as delivered.
    if (n.content.fireTime > now) return false;
    log::Info("Local notification " + std::to_string(n.id) + " delivered: \"" + n.content.text + "\"");
    return true;
  });
  // Written back only when something was dropped. That keeps the same delivery from being logged
  // again by the next call, and plain reads from writing.
  if (schedule.pending.size() != before) Store(schedule);
  return schedule;
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  StoredSchedule schedule = LoadCurrent();
  // Channels are matched by id alone. A replaced one keeps its place in the list, and
  // notifications already pending on it stay.
  auto it = std::find_if(schedule.channels.begin(), schedule.channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != schedule.channels.end()) {
    *it = channel;
  } else {
    schedule.channels.push_back(channel);
  }
  Store(schedule);
}

std::vector<NotificationChannel> LocalNotifications::Channels() { return LoadCurrent().channels; }

std::optional<int> LocalNotifications::Schedule(const std::string& channelId,
                                                const LocalNotification& notification) {
  StoredSchedule schedule = LoadCurrent();
  const bool known = std::any_of(schedule.channels.begin(), schedule.channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channelId; });
  if (!known) {
    log::Error("Local notifications: no channel \"" + channelId + "\" is registered; \"" +
               notification.text + "\" is not scheduled");
    return std::nullopt;
  }
  // Numbers go round rather than past the largest int, and skip any still pending (a stored
  // schedule may hold one at or past its next number).
  auto next = [](int id) { return id == std::numeric_limits<int>::max() ? 1 : id + 1; };
  // After the largest int comes 1, because Load rejects a nextId below 1.
  auto inUse = [&](int id) {
    return std::any_of(schedule.pending.begin(), schedule.pending.end(),
                       [id](const ScheduledNotification& n) { return n.id == id; });
  };
  // With nextId 5 while 5 and 6 are pending, the loop stops at 7 and 8 is stored as the next
  // number.
  int id = schedule.nextId;
  while (inUse(id)) id = next(id);
  // Moving past the number just given means a cancelled identifier isn't handed out again until
  // the numbers have gone round.
  schedule.nextId = next(id);
  // The fire time isn't checked: one already past still gets an identifier, and the next
  // LoadCurrent logs it as delivered and drops it.
  schedule.pending.push_back({id, channelId, notification});
  Store(schedule);
  return id;
}

bool LocalNotifications::Cancel(int id) {
  // Notifications that have come due are dropped here first, so cancelling one of those returns
  // false.
  StoredSchedule schedule = LoadCurrent();
  const size_t removed =
      std::erase_if(schedule.pending, [id](const ScheduledNotification& n) { return n.id == id; });
  if (removed > 0) Store(schedule);
  return removed > 0;
}

std::vector<ScheduledNotification> LocalNotifications::Pending() {
  std::vector<ScheduledNotification> pending = LoadCurrent().pending;
  // The stable sort keeps notifications with equal fire times in the order they were scheduled.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const ScheduledNotification& a, const ScheduledNotification& b) {
                     return a.content.fireTime < b.content.fireTime;
                   });
  return pending;
}

std::string LocalNotifications::DescribePending() {
  const std::vector<ScheduledNotification> pending = Pending();
  if (pending.empty()) return "No local notifications are pending.\n";
  std::string lines;
  for (const ScheduledNotification& n : pending) {
    // Notification 3 titled "Hi" with text "Come back" on channel "main" gives "#3", its fire
    // time, "[main]" and "Hi: Come back"; without a title the "Hi: " part is left out.
    lines += "#" + std::to_string(n.id) + "  " + n.content.fireTime.ToRoundTripString() + "  [" +
             n.channel + "]  " + (n.content.title.empty() ? "" : n.content.title + ": ") +
             n.content.text + "\n";
  }
  return lines;
}

}  // namespace engine
