#pragma once
// The ad facade's enumerations.
namespace game {

// The outcome of a rewarded request. The reward itself arrives later, through the callback.
enum class RewardAdStatus {
  NoInternet = 0,
  ShowVideoReward = 1,
  ShowInterstitialReward = 2,
  NoVideoNoInterstitialReward = 3,
};

// Bit flags of the ad formats the mediation starts.
enum class TypeAdsMax { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };

inline bool HasFormat(int typeAdsUse, TypeAdsMax format) {
  return (typeAdsUse & static_cast<int>(format)) != 0;
}

}  // namespace game
