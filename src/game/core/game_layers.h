#pragma once
// The physics layers the game names: floors and other walkable surfaces are "Ground".
namespace game {

inline constexpr int kGroundLayer = 8;
inline constexpr const char* kGroundLayerName = "Ground";

}  // namespace game
