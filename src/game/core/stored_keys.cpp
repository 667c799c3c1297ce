/*
 * Builds the keys whose text depends on a run-time value, such as a name, a moment or an
 * advertisement format.
 */
#include "game/core/stored_keys.h"

#include "game/core/string_extensions.h"

namespace game::Keys {

StoredKey<std::string> UnreadableGameData(const engine::DateTime& foundAt) {
  return {GameData.text + ".unreadable." + foundAt.ToRoundTripString()};
}

StoredKey<int> ItemOwnership(std::string_view itemName) { return {std::string(itemName)}; }

// "Cat" gives "CatAdsWatchedCount", apart from the bare "Cat" that ItemOwnership uses.
StoredKey<int> AdsWatchedCount(std::string_view skinName) {
  return {std::string(skinName) + "AdsWatchedCount"};
}

StoredKey<float> RevenueAd(AdFormat format) {
  return {"revenueAd" + StringExtensions::EnumName(format)};
}

StoredKey<std::string> TimeLoginCheckRev(AdFormat format) {
  return {"time_login_check_rev" + StringExtensions::EnumName(format)};
}

}  // namespace game::Keys
