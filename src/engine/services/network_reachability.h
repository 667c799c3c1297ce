#pragma once
// Whether the machine can reach a network: any interface that is up, other than loopback, with
// an address. `--offline` forces "not reachable" so a run can exercise the offline paths.
#include <string>
#include <functional>
#include <vector>

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

struct NetworkInterfaceState {
  std::string name;
  bool up = false;
  bool loopback = false;
  bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
};

class Network {
 public:
  // Asks the system at most once a second; callers may read it every frame.
  static NetworkReachability reachability();
  // The interfaces as the system reports them now.
  static std::vector<NetworkInterfaceState> Interfaces();
  static NetworkReachability Classify(const std::vector<NetworkInterfaceState>& interfaces);
  // Forces NotReachable (set from --offline, or by tests); false asks the system again.
  static void SetForcedOffline(bool offline);
  static bool forcedOffline();
  // Where the interfaces come from: the system (null, the default) or a fixed list for tests.
  // Changing it forgets the last answer.
  static void SetInterfaceSource(std::function<std::vector<NetworkInterfaceState>()> source);
};

}  // namespace engine
