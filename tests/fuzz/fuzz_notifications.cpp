// The stored notification schedule: a schedule that is read is stored again unchanged; one that
// cannot be read is kept aside with a logged reason and an empty schedule starts.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/local_notifications.h"
#include "fuzz_support.h"

namespace {

using engine::LocalNotifications;

bool Same(const std::vector<engine::ScheduledNotification>& a,
          const std::vector<engine::ScheduledNotification>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].channel != b[i].channel || a[i].content.text != b[i].content.text ||
        a[i].content.title != b[i].content.title || a[i].content.fireTime != b[i].content.fireTime) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Fixed, so which notifications count as delivered depends on the input alone.
  engine::DateTime::PinNow(engine::DateTime::FromUnixTicks(0));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PlayerPrefs::OpenInMemory();
  engine::PlayerPrefs::SetString(LocalNotifications::kStoreKey, std::string(fuzz::Text(data, size)));
  engine::LogCapture log;
  const std::vector<engine::ScheduledNotification> pending = LocalNotifications::Pending();
  if (log.Contains("cannot be read", engine::LogLevel::Error)) {
    fuzz::Check(pending.empty(), "an unreadable schedule starts empty");
    fuzz::Check(!log.lines().empty() && log.lines().front().text.size() <= fuzz::kMaxMessageLine,
                "the reason is short");
    return 0;
  }
  // Stored again with one more channel, the notifications come back as they were.
  LocalNotifications::RegisterChannel({"fuzz", "Fuzz", "", 3});
  fuzz::Check(Same(LocalNotifications::Pending(), pending), "a stored schedule reads back the same");
  const std::optional<int> added = LocalNotifications::Schedule("fuzz", {"", "again", "", "", engine::DateTime::FromUnixTicks(1)});
  fuzz::Check(added.has_value(), "a registered channel takes a notification");
  for (const engine::ScheduledNotification& n : pending) {
    fuzz::Check(n.id != *added, "a new notification gets an identifier of its own");
  }
  return 0;
}
