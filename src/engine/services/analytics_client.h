#pragma once
// The analytics service's local stand-in. It keeps the client's contract: a dependency check
// that completes later on a worker thread with a status, events with named parameters, user
// properties, a session time-out and an instance id that arrives asynchronously. What it is
// handed goes to the event log (client "analytics"; user properties as client "user_property").
#include <functional>
#include <string>
#include <vector>

#include "engine/services/event_log.h"

namespace engine {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

struct AnalyticsSettings {
  // What the dependency check reports, and how long it takes on its worker thread.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  float dependencyCheckSeconds = 0.05f;
};

class AnalyticsClient {
 public:
  static void Configure(const AnalyticsSettings& settings);
  static const AnalyticsSettings& settings();

  // Runs the check on a worker thread and calls `done` there with its status. A check started
  // while one runs waits for it first.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Blocks until a running check (and its `done`) has finished.
  static void WaitForDependencyCheck();

  static void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {});
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetSessionTimeoutDuration(double seconds);
  static double sessionTimeoutSeconds();
  // The installation's analytics id (made once, kept in the preference store), handed to
  // `done` on the game thread in the current world's next frame.
  static void GetAnalyticsInstanceIdAsync(std::function<void(std::string)> done);

  // "Available", "UnavailableMissing", ...
  static std::string StatusName(DependencyStatus status);
  static void ResetStatics();  // waits for a running check
};

}  // namespace engine
