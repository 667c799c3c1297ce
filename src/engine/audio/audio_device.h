#pragma once
// Where the game's voices are heard. The game side (AudioSystem) decides what plays and for how
// long; a device only renders it: SDL audio in a window build, the silent device headless.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

struct VoiceStart {
  VoiceId id = 0;
  std::shared_ptr<const AudioClip> clip;
  VoiceSettings settings;
  bool oneShot = false;
  double offset = 0.0;  // seconds into the clip where it starts
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Start(const VoiceStart& voice) = 0;
  virtual void Update(VoiceId id, const VoiceSettings& settings) = 0;
  // `finished`: the voice reached its end on its own rather than being stopped.
  virtual void Stop(VoiceId id, bool finished) = 0;
  // The frame's unscaled time has passed.
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
