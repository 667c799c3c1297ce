#pragma once
// What the round's screens ask of the outside services, in one place: sounds, music, haptic
// pulses, banners and interstitials, analytics, and the advertisement-gated reward.
#include <functional>
#include <string>

namespace game {

inline constexpr const char* kButtonSound = "KLV_SFXButtonTrue";

void PlaySfx(const std::string& name);
// The button sound every screen button starts with.
inline void PlayButtonSound() { PlaySfx(kButtonSound); }
void PlayMusic(const std::string& name);
void HapticSuccess();
void HapticFailure();
void ShowBanner();
void HideBanner();
// Only while advertisements are enabled.
void ShowInterstitial(const std::string& placement);
void LogAnalyticEvent(const std::string& name, const std::string& parameter, const std::string& value);

// The advertisement-gated reward: `grant` runs at once when advertisements are off, otherwise
// once a rewarded advertisement for `placement` has been watched to the end; an advertisement
// not watched grants nothing. The caller plays the button sound first.
void GrantAfterRewardedAd(const std::string& placement, std::function<void()> grant);

// Who shows the rewarded advertisements: the ad facade, unless a test answers them itself.
class RewardedAds {
 public:
  using Shower = std::function<void(const std::string& placement, std::function<void()> grant)>;

  // An empty shower gives the requests back to the ad facade.
  static void SetShower(Shower shower);
  static void ResetStatics();
};

}  // namespace game
