#pragma once
// The two tutorial levels by their object names. The first is always played as seeker, with its
// hiders shown idle while the player waits; the second always as hider, with its seekers idle.
// Both have shorter countdowns and open on a tutorial page.
#include <string_view>

namespace game {

inline constexpr std::string_view kFirstTutorialLevel = "LEVEL 1";
inline constexpr std::string_view kSecondTutorialLevel = "LEVEL 2";

}  // namespace game
