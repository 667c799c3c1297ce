#pragma once
// The game's sounds, synthesized once before the first scene starts, so no sound is made up
// while a frame waits for it.
#include <string>

namespace engine {
class World;
}

namespace app {

// Gives `world` every clip of the asset root's audio/ folder. An asset folder without one
// plays nothing (a warning says so); bad recipe files return their problems, one a line, and
// the game does not start with them.
std::string LoadSounds(engine::World& world);

}  // namespace app
