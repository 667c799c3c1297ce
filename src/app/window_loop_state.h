#pragma once
// The window loop's bookkeeping that has no SDL in it: frame pacing and the render scale
// (Screen.SetResolution asks for a size; the window keeps its own and the picture is stretched).
#include <algorithm>

namespace app {

// How long a frame should last for a target frame rate; the engine's "-1" (no target) and
// nonsense rates pace at 60.
inline double FrameSeconds(int targetFrameRate) {
  return 1.0 / (targetFrameRate >= 1 && targetFrameRate <= 1000 ? targetFrameRate : 60);
}

// The render resolution follows the window: a game that asked for half the resolution keeps
// half the window's size after a resize.
struct RenderScale {
  float x = 1.f;
  float y = 1.f;

  // `asked` is what the game has set since the loop last set it from `window`.
  void Adopt(int askedWidth, int askedHeight, int windowWidth, int windowHeight) {
    x = std::clamp(static_cast<float>(askedWidth) / static_cast<float>(std::max(windowWidth, 1)),
                   0.05f, 1.f);
    y = std::clamp(static_cast<float>(askedHeight) / static_cast<float>(std::max(windowHeight, 1)),
                   0.05f, 1.f);
  }
  int Width(int windowWidth) const {
    return std::max(1, static_cast<int>(static_cast<float>(windowWidth) * x + 0.5f));
  }
  int Height(int windowHeight) const {
    return std::max(1, static_cast<int>(static_cast<float>(windowHeight) * y + 0.5f));
  }
};

}  // namespace app
