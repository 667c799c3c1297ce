#pragma once
// Sums the playing voices into an interleaved float buffer: each voice is resampled from its
// clip's rate and its pitch (linear interpolation), scaled by its volume, and the sum is
// clipped to -1..1. Not thread-safe: one thread owns a mixer (the device's audio thread).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;

struct VoiceSettings {
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // 0..3; 2 plays twice as fast and an octave up
  bool loop = false;
  friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

class Mixer {
 public:
  // Volume changes and stops fade over this many output frames, so they do not click.
  static constexpr int kRampFrames = 64;

  Mixer(int outputRate, int channels);

  // `offsetSeconds` into the clip (a voice moved from another device carries on).
  void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
             double offsetSeconds = 0.0);
  void Update(VoiceId id, const VoiceSettings& settings);
  void Stop(VoiceId id);
  // Overwrites `frames` frames of `out` (frames × channels floats).
  void Render(float* out, int frames);

  bool IsPlaying(VoiceId id) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int outputRate() const { return outputRate_; }
  int channels() const { return channels_; }

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip frames
    float pitch = 1.f;
    float gain = 0.f;  // where the volume ramp is now
    float targetGain = 0.f;
    bool loop = false;
    bool stopping = false;
  };
  Voice* Find(VoiceId id);
  // Adds one voice into the buffer; false once it has ended.
  bool Accumulate(Voice& voice, float* out, int frames);

  int outputRate_;
  int channels_;
  std::vector<Voice> voices_;
};

}  // namespace engine
