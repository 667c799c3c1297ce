/*
 * Returns the text stored under the key or, when that is empty, draws random hex digits and stores
 * them for later calls.
 */
#include "engine/services/installation_id.h"

#include <random>

#include "engine/prefs/player_prefs.h"

namespace engine {

std::string InstallationId(std::string_view key, int hexDigits) {
  std::string id = PlayerPrefs::GetString(key);
  if (!id.empty()) return id;
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  for (int i = 0; i < hexDigits; ++i) id += "0123456789abcdef"[digit(entropy)];
  PlayerPrefs::SetString(key, id);
  return id;
}

}  // namespace engine
