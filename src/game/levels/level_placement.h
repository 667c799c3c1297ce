#pragma once
// Checks of where a level puts things, beyond what a level must have to load: that a new player
// is not blocked or caught the moment the round starts, that teleporters are worth taking, and
// that the player can walk everywhere and back although slides carry one way only and slippery
// floors throw back whoever steps on them along their push. The data validator runs them on
// every level file; each problem reads "file: line N: column C: what is wrong".
#include <string>
#include <vector>

#include "game/levels/level_layout.h"

namespace game {

// Characters ('H', 'E') may not stand within this many cells of the spawn point, either way.
inline constexpr int kSpawnClearance = 2;

// Every problem found, none for a good layout:
// - a character within kSpawnClearance cells of the spawn point, or on the corridor that is
//   the spawn point's only way out (up to and including the first crossing);
// - a teleporter pair closer (straight line, in cells) than a third of the maze's longer side;
// - an open cell the player cannot walk to from the spawn point, or cannot walk back from.
std::vector<std::string> CheckPlacement(const LevelLayout& layout);

}  // namespace game
