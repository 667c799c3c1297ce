#pragma once
// The run in a window: SDL events in, frames paced to Application::targetFrameRate, the scene
// drawn by the GL renderer with the UI's 2D layer on top, sound through SDL's audio device.
#include "app/cli.h"

namespace engine {
class World;
}

namespace app {

// Runs until the window is closed, the game quits or `options.frames` frames have been shown;
// writes `options.screenshotFile` from the last frame. Returns the exit code.
int RunWindowed(const AppOptions& options, engine::World& world);

}  // namespace app
