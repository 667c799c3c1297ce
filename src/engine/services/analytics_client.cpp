/*
 * Events and user properties go straight to the event log, while two answers arrive later through
 * callbacks: the dependency check's on a thread of its own, the instance id's through the current
 * world's service queue. Settings, session time-out and the check's thread share one process-wide
 * block with a mutex. Starting a check or resetting first joins the previous check's thread.
 */
#include "engine/services/analytics_client.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/statics.h"
#include "engine/services/installation_id.h"
#include "engine/services/service_queue.h"

namespace engine {
namespace {

constexpr const char* kInstanceIdKey = "engine.analytics.instanceId";

struct Shared {
  std::mutex mutex;
  AnalyticsSettings settings;
  std::thread check;
  double sessionTimeoutSeconds = 1800.0;
};

Shared& shared() {
  static Shared instance;
  return instance;
}

// Moves the thread out under the lock but joins after releasing it: a `done` that calls Configure
// needs the same mutex, and joining with it held would deadlock. With no check started, the empty
// thread is not joinable and this returns at once.
void JoinCheck(Shared& s) {
  std::thread running;
  {
    std::lock_guard lock(s.mutex);
    running = std::move(s.check);
  }
  if (running.joinable()) running.join();
}

}  // namespace

ENGINE_STATICS(AnalyticsClient);

void AnalyticsClient::Configure(const AnalyticsSettings& settings) {
  std::lock_guard lock(shared().mutex);
  shared().settings = settings;
}

const AnalyticsSettings& AnalyticsClient::settings() { return shared().settings; }

void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  Shared& s = shared();
  JoinCheck(s);
  std::lock_guard lock(s.mutex);
  // The worker gets its own copy, so a Configure during its sleep affects later checks only.
  const AnalyticsSettings settings = s.settings;
  // Assigning over a joinable std::thread terminates the program, hence the JoinCheck above.
  s.check = std::thread([settings, done = std::move(done)] {
    std::this_thread::sleep_for(std::chrono::duration<float>(settings.dependencyCheckSeconds));
    if (done) done(settings.dependencyStatus);
  });
}

void AnalyticsClient::WaitForDependencyCheck() { JoinCheck(shared()); }

void AnalyticsClient::LogEvent(const std::string& name,
                               const std::vector<EventParameter>& parameters) {
  EventLog::Append("analytics", name, parameters);
}

void AnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
  EventLog::Append("user_property", name, {{"value", value}});
}

void AnalyticsClient::SetSessionTimeoutDuration(double seconds) {
  std::lock_guard lock(shared().mutex);
  shared().sessionTimeoutSeconds = seconds;
}

double AnalyticsClient::sessionTimeoutSeconds() {
  std::lock_guard lock(shared().mutex);
  return shared().sessionTimeoutSeconds;
}

void AnalyticsClient::GetAnalyticsInstanceIdAsync(std::function<void(std::string)> done) {
  // The id is looked up when the queue runs this callback, and not at all when `done` is empty.
  ServiceQueue::Of(World::current()).Post(0.0, [done = std::move(done)] {
    if (done) done(InstallationId(kInstanceIdKey));
  });
}

std::string AnalyticsClient::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

void AnalyticsClient::ResetStatics() {
  Shared& s = shared();
  // Must precede the lock, since JoinCheck takes the same non-recursive mutex.
  JoinCheck(s);
  std::lock_guard lock(s.mutex);
  s.settings = {};
  s.sessionTimeoutSeconds = 1800.0;
}

}  // namespace engine
