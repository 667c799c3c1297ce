/*
 * Checks how a list of interface states becomes one reachability answer, first through the pure
 * Classify and then through the static Network state. The second test replaces the interface
 * source with fixed lists, so the result does not depend on the machine's own network.
 */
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
  // The flags read as up, loopback and has an address. Each rejected state differs from ethernet
  // in exactly one of them, so a failing case points at the check that broke.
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

TEST(NetworkReachability, ForcedOfflineReportsNoNetworkWhateverTheInterfacesSay) {
  Network::SetInterfaceSource([] {
    return std::vector<NetworkInterfaceState>{{"lo", true, true, true}, {"eth0", true, false, true}};
  });
  EXPECT_EQ(Network::reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // The source stays installed while offline is forced, so lifting the switch must bring the
  // earlier answer back.
  Network::SetForcedOffline(true);
  EXPECT_EQ(Network::reachability(), NetworkReachability::NotReachable);
  Network::SetForcedOffline(false);
  EXPECT_EQ(Network::reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // A new list is read at once, not after the once-a-second recheck.
  Network::SetInterfaceSource([] { return std::vector<NetworkInterfaceState>{{"lo", true, true, true}}; });
  EXPECT_EQ(Network::reachability(), NetworkReachability::NotReachable);
  // The source is static and outlives this test, so it is cleared for whichever test runs next.
  Network::SetInterfaceSource(nullptr);
}

}  // namespace
}  // namespace engine
