#pragma once
// The world's audio: the clips it can play, the device that renders them, and the voices that
// are playing. Voice time is kept here, on the game thread and on unscaled frame time, so
// `isPlaying` and the end of a sound are the same with any device (and identical run to run
// headless). The clock ticks at the start of each frame: a one-second sound started in frame N
// is over in the Update of frame N + 60 at 60 frames a second.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;
class SilentAudioDevice;

class AudioSystem : public Service {
 public:
  static constexpr int kClockOrder = -100;  // in the input phase, before anything reads it
  static AudioSystem& Of(World& world) { return world.service<AudioSystem>(); }

  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // The clips it plays: the process's shared library of the asset root's audio/ folder unless
  // set here. Loading it synthesizes every sound, so a game loads it at start-up (LoadClips)
  // rather than at its first sound.
  void SetClips(std::shared_ptr<const ClipLibrary> clips) { clips_ = std::move(clips); }
  const ClipLibrary& LoadClips();
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) {
    return LoadClips().Find(name);
  }

  // Replaces the device (the silent one until a window opens real audio). Voices already
  // playing carry on in the new device.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // The headless device, or null when another one is installed.
  SilentAudioDevice* silentDevice();

  // Used by AudioSource.
  VoiceId Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                bool oneShot);
  void Stop(VoiceId id);
  void StopAll(const AudioSource& source);
  bool IsPlaying(VoiceId id) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    VoiceId id;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds into the clip
    float volumeScale = 1.f;
    bool oneShot = false;
    VoiceSettings sent;  // what the device was last told
  };
  VoiceSettings SettingsOf(const Voice& voice, const AudioSource& source) const;
  void Tick();
  void End(size_t index, bool finished);

  World& world_;
  int callbackId_ = 0;
  std::shared_ptr<const ClipLibrary> clips_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
