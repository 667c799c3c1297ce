#include "app/headless.h"

#include "engine/core/world.h"

namespace app {

int RunHeadless(const AppOptions& options, engine::World& world, int fallbackFrames) {
  const int frames = options.frames.value_or(fallbackFrames);
  for (int frame = 0; frames == 0 || frame < frames; ++frame) {
    world.Step(kHeadlessFrameSeconds);
    if (world.time().quitRequested) break;
  }
  world.SendApplicationQuit();
  return world.time().exitCode;  // a data failure met during the run ends it as one
}

}  // namespace app
