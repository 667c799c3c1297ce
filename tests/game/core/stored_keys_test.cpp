/*
 * Pins the exact text of keys built at run time, such as a format's name put at the end or an
 * item's name put before "AdsWatchedCount".
 */
#include "game/core/stored_keys.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(StoredKeys, KeysMadeAtRunTimeFollowTheNamingRules) {
  EXPECT_EQ(Keys::RevenueAd(AdFormat::banner).text, "revenueAdbanner");
  EXPECT_EQ(Keys::RevenueAd(AdFormat::video_rewarded).text, "revenueAdvideo_rewarded");
  EXPECT_EQ(Keys::TimeLoginCheckRev(AdFormat::interstitial).text, "time_login_check_revinterstitial");
  EXPECT_EQ(Keys::ItemOwnership("SkinHiderBase").text, Keys::SkinHiderBase.text);
  EXPECT_EQ(Keys::AdsWatchedCount("SkinNinja").text, "SkinNinjaAdsWatchedCount");
}

}  // namespace
}  // namespace game
