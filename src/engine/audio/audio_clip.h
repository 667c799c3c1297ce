#pragma once
// A sound: mono PCM samples in -1..1 at the clip's own sample rate. Clips are immutable once
// made and shared between the game and the mixer thread.
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;

  int frames() const { return static_cast<int>(samples.size()); }
  // Seconds at pitch 1.
  double length() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace engine
