/*
 * Connects the world's audio system to an SDL output device. Open sets up the device and a
 * ThreadedMixer in the format SDL granted, and OpenSdlAudio hands the result to the AudioSystem.
 * From then on voice calls go into the mixer's queue, while SDL calls Fill whenever it needs more
 * samples.
 */
#include "engine/audio_sdl/sdl_audio.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/threaded_mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 512;  // about 11 ms: short enough that a click sounds at once

class SdlAudioDevice : public AudioDevice {
 public:
  // Null (and a warning) when SDL cannot open a device.
  static std::unique_ptr<SdlAudioDevice> Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::Warning(std::string("no sound: ") + SDL_GetError());
      return nullptr;
    }
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Fill;
    // SDL keeps this raw pointer; the object lives on the heap, so its address holds when the
    // unique_ptr is moved.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Rate and channel count may come back different from the request, but the sample format may
    // not, so Fill can treat the stream as floats.
    device->id_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device->id_ == 0) {
      log::Warning(std::string("no sound: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    // Must exist before the device is unpaused, because Fill uses it without a null check. SDL
    // opens devices paused, and the granted values are used, not the requested ones.
    device->mixer_ = std::make_unique<ThreadedMixer>(have.freq, have.channels);
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
  }

  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(id_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Start(const VoiceStart& voice) override { mixer_->Start(voice); }
  void Update(VoiceId id, const VoiceSettings& settings) override { mixer_->Update(id, settings); }
  // A voice that finished on the game's clock ends in the mixer by itself a moment later.
  void Stop(VoiceId id, bool finished) override {
    if (!finished) mixer_->Stop(id);
  }
  // Nothing to do: playback moves on as SDL calls Fill.
  void Advance(double) override {}

 private:
  SdlAudioDevice() = default;

  static void Fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes, the mixer frames: 4096 bytes in stereo are 4096 / (4 * 2) = 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * device->mixer_->channels());
    device->mixer_->Render(reinterpret_cast<float*>(stream), frames);
  }

  SDL_AudioDeviceID id_ = 0;
  std::unique_ptr<ThreadedMixer> mixer_;
};

}  // namespace

bool OpenSdlAudio(World& world) {
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
  if (!device) return false;
  AudioSystem::Of(world).SetDevice(std::move(device));
  return true;
}

}  // namespace engine
