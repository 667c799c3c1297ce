#pragma once
// The outside services' settings (data/config/services.json): the keys the SDKs are started
// with, the stand-ins' behaviour (ad network latency, fill rates, error codes, revenue; the
// analytics dependency check; remote fetch latency) and the game's analytics server. A file that
// is missing or malformed, or that has a key not listed here, is a load error naming the file
// and the key's path.
#include <string>
#include <vector>

#include "engine/services/ad_network.h"
#include "engine/services/analytics_client.h"
#include "engine/services/local_store.h"
#include "game/services/qd_vibrate.h"

namespace game {

struct ServicesConfig {
  std::string attributionDevKey;  // 22 letters and digits
  std::string mediationSdkKey;
  std::string licensePublicKey;   // the store's licence key, base64
  std::string analyticsServer;    // scheme, host and port of the game's analytics server
  double remoteFetchSeconds = 0.3;
  // Headless runs have no viewer: a full-screen ad closes itself this long after its countdown
  // (when the ad network's own setting leaves it to the viewer).
  float headlessAdCloseSeconds = 0.5f;
  engine::AnalyticsSettings analytics;
  engine::AdNetworkSettings adNetwork;
  engine::StoreSettings store;
  // The gamepad rumble of each haptic kind, by its number (9, none, stays still).
  std::vector<HapticPattern> haptics{{0.15f, 0.03f}, {0.5f, 0.15f}, {0.6f, 0.2f}, {0.8f, 0.3f},
                                     {0.25f, 0.05f}, {0.5f, 0.08f}, {0.9f, 0.12f}, {0.7f, 0.04f},
                                     {0.3f, 0.1f},   {0.f, 0.f}};
};

// An error text (file, key path and problem), or empty when `out` was filled.
std::string LoadConfigAsset(const std::string& relativePath, ServicesConfig& out);

}  // namespace game
