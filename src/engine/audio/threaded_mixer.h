#pragma once
// A mixer fed from the game thread and rendered on an audio thread. The game thread queues
// commands under a lock held only for a push; the audio thread takes the whole queue with a
// try-lock and a swap, so it never waits for the game and the game never waits for a render.
#include <mutex>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace engine {

class ThreadedMixer {
 public:
  ThreadedMixer(int outputRate, int channels);

  // Game thread.
  void Start(const VoiceStart& voice);
  void Update(VoiceId id, const VoiceSettings& settings);
  void Stop(VoiceId id);

  // Audio thread: applies what was queued (unless the game holds the lock this instant; then
  // next time) and renders.
  void Render(float* out, int frames);

  int channels() const { return channels_; }

 private:
  struct Command {
    enum class Kind { Start, Update, Stop } kind;
    VoiceStart voice;
  };
  void Push(Command command);

  int channels_;
  std::mutex lock_;
  std::vector<Command> queued_;  // guarded by lock_
  std::vector<Command> taken_;   // audio thread only
  Mixer mixer_;                  // audio thread only
};

}  // namespace engine
