/*
 * Decides whether the machine has a usable network by listing its interfaces, classifying the list
 * and keeping the verdict for a second. The cache and its mutex are shared by all callers, while
 * the forced-offline switch is a separate atomic consulted before the cache.
 */
#include "engine/services/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "engine/scene/command_line.h"

namespace engine {
namespace {

constexpr auto kRecheckInterval = std::chrono::seconds(1);

std::atomic<bool> offlineForced{false};

struct Cache {
  std::mutex mutex;
  std::function<std::vector<NetworkInterfaceState>()> source;  // null: the system's
  bool valid = false;
  std::chrono::steady_clock::time_point checkedAt;
  NetworkReachability value = NetworkReachability::NotReachable;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

}  // namespace

// getifaddrs reports an entry per address, so one interface may appear several times; a null
// ifa_addr counts as having no address. On failure the list is empty, which Classify turns into
// NotReachable.
std::vector<NetworkInterfaceState> Network::Interfaces() {
  std::vector<NetworkInterfaceState> found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    NetworkInterfaceState state;
    state.name = entry->ifa_name ? entry->ifa_name : "";
    state.up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    state.loopback = entry->ifa_flags & IFF_LOOPBACK;
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    state.hasAddress = family == AF_INET || family == AF_INET6;
    found.push_back(std::move(state));
  }
  freeifaddrs(list);
  return found;
}

// One qualifying entry is enough, and the carrier-data value is not produced here.
NetworkReachability Network::Classify(const std::vector<NetworkInterfaceState>& interfaces) {
  for (const NetworkInterfaceState& state : interfaces) {
    if (state.up && !state.loopback && state.hasAddress) {
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  return NetworkReachability::NotReachable;
}

NetworkReachability Network::reachability() {
  if (forcedOffline()) return NetworkReachability::NotReachable;
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  const auto now = std::chrono::steady_clock::now();
  if (!c.valid || now - c.checkedAt >= kRecheckInterval) {
    // The source runs with the mutex held, so it must not call reachability or SetInterfaceSource
    // itself.
    c.value = Classify(c.source ? c.source() : Interfaces());
    c.checkedAt = now;
    c.valid = true;
  }
  return c.value;
}

void Network::SetForcedOffline(bool offline) { offlineForced.store(offline); }

void Network::SetInterfaceSource(std::function<std::vector<NetworkInterfaceState>()> source) {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.source = std::move(source);
  c.valid = false;
}

// Either switch is enough, so SetForcedOffline(false) does not undo `--offline`.
bool Network::forcedOffline() { return offlineForced.load() || CommandLine::Flag("offline"); }

}  // namespace engine
