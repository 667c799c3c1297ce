#pragma once
// The physics layers the game names: floors and other walkable surfaces are "Ground"; the fog of
// war's plane is alone on "Fog", so only the fog's own ray meets it.
namespace game {

inline constexpr int kGroundLayer = 8;
inline constexpr const char* kGroundLayerName = "Ground";
inline constexpr int kFogLayer = 9;
inline constexpr const char* kFogLayerName = "Fog";

}  // namespace game
