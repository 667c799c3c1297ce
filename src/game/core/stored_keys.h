#pragma once
// Every key the game keeps in the preference store, with its value type, in one place: code
// names a key only through this catalogue, so no key text is written twice and no key is read
// with the wrong type. What a missing key reads as, and who owns each key, is noted alongside.
#include <string>
#include <string_view>

#include "engine/services/date_time.h"
#include "game/core/enums.h"

namespace game {

template <class T>
struct StoredKey {
  std::string text;
};

namespace Keys {

// The saved game record as JSON; absent on first launch. A record that could not be read is
// kept under a key of its own, named after the moment it was found.
inline const StoredKey<std::string> GameData{"GameData"};
StoredKey<std::string> UnreadableGameData(const engine::DateTime& foundAt);

// Level progression. "CurrentLevel": the active level object's name, "LEVEL " and its number
// ("LEVEL 1" when empty or malformed). "CurrentLevelToShow": the number shown, counting on after
// the levels run out (1 when it reads 0). "LuckyWheelUnlockTime": when the free spin opens, as
// date-time text (now when empty).
inline const StoredKey<std::string> CurrentLevel{"CurrentLevel"};
inline const StoredKey<int> CurrentLevelToShow{"CurrentLevelToShow"};
inline const StoredKey<std::string> LuckyWheelUnlockTime{"LuckyWheelUnlockTime"};

// The gold wallet (0), and the reward keys held (0..3).
inline const StoredKey<int> CurrentGoldCollected{"CurrentGoldCollected"};
inline const StoredKey<int> numberOfKeysCollected{"numberOfKeysCollected"};

// One-off flags, 0 until the first time, then 1.
inline const StoredKey<int> HadPlayerPlayedBackroomOnce{"HadPlayerPlayedBackroomOnce"};
inline const StoredKey<int> HasPlayerActivateBuffPowerUpOnce{"HasPlayerActivateBuffPowerUpOnce"};
inline const StoredKey<int> HasPlayerActivateBuffSeeThroughOnce{
    "HasPlayerActivateBuffSeeThroughOnce"};

// Meta-game progress (0 when missing; the reward text empty).
inline const StoredKey<int> LuckySpinProgress{"LuckySpinProgress"};
inline const StoredKey<int> RewardProgress{"RewardProgress"};
inline const StoredKey<int> RewardReceivedCount{"RewardReceivedCount"};
inline const StoredKey<std::string> CurrentRewardForRewardProgress{
    "CurrentRewardForRewardProgress"};

// The default hider skin's ownership state (written as 1, worn, when it reads 0).
inline const StoredKey<int> SkinHiderBase{"SkinHiderBase"};

// Volumes 0.0..1.0 (written as 1.0 when absent).
inline const StoredKey<float> CurrentMusicVolume{"CurrentMusicVolume"};
inline const StoredKey<float> CurrentSfxVolume{"CurrentSfxVolume"};

// Keys made at run time. Skins and pets are keyed by their model object's name: 0 not owned,
// -1 owned, 1 worn or following.
StoredKey<int> ItemOwnership(std::string_view itemName);
// Rewarded advertisements watched towards buying a skin (0).
StoredKey<int> AdsWatchedCount(std::string_view skinName);
// Advertisement revenue gathered per format since it was last reported (0.0), and when that
// reporting period began (date-time text).
StoredKey<float> RevenueAd(AdFormat format);
StoredKey<std::string> TimeLoginCheckRev(AdFormat format);

}  // namespace Keys

}  // namespace game
