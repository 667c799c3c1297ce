#include "engine/services/network_reachability.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NetworkReachability, OnlyAnInterfaceThatIsUpWithAnAddressAndNotLoopbackCounts) {
  struct Case {
    const char* what;
    std::vector<NetworkInterfaceState> interfaces;
    NetworkReachability expected;
  };
  const NetworkInterfaceState loopback{"lo", true, true, true};
  const NetworkInterfaceState ethernet{"eth0", true, false, true};
  const NetworkInterfaceState cableOut{"eth0", false, false, true};
  const NetworkInterfaceState noAddress{"wlan0", true, false, false};
  const Case cases[] = {
      {"no interfaces", {}, NetworkReachability::NotReachable},
      {"loopback only", {loopback}, NetworkReachability::NotReachable},
      {"down", {loopback, cableOut}, NetworkReachability::NotReachable},
      {"up without an address", {loopback, noAddress}, NetworkReachability::NotReachable},
      {"one good interface among others", {loopback, cableOut, ethernet},
       NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(Network::Classify(c.interfaces), c.expected) << c.what;
}

TEST(NetworkReachability, ForcedOfflineReportsNoNetworkWhateverTheMachineHas) {
  Network::SetForcedOffline(true);
  EXPECT_EQ(Network::reachability(), NetworkReachability::NotReachable);
  Network::SetForcedOffline(false);
  EXPECT_FALSE(Network::forcedOffline());
  // The real answer follows the machine's own interfaces.
  EXPECT_EQ(Network::reachability(), Network::Classify(Network::Interfaces()));
}

}  // namespace
}  // namespace engine
