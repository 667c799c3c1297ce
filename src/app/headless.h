#pragma once
// The run without a window: fixed 1/60 s frames, so the same seed, data and scripted input
// give the same run every time.
#include "app/cli.h"

namespace engine {
class World;
}

namespace app {

inline constexpr float kHeadlessFrameSeconds = 1.f / 60.f;

// Steps `options.frames` frames (or until the game quits, or `fallbackFrames` when given and
// no frame count was asked for); returns the exit code.
int RunHeadless(const AppOptions& options, engine::World& world, int fallbackFrames = 0);

}  // namespace app
