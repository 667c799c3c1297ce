/*
 * Turns voice calls into queued commands and replays them, in the order they were pushed, on the
 * mixer just before it renders. Two vectors trade places between the threads, so the commands run
 * outside the lock.
 */
#include "engine/audio/threaded_mixer.h"

namespace engine {

ThreadedMixer::ThreadedMixer(int outputRate, int channels)
    : channels_(channels), mixer_(outputRate, channels) {
  queued_.reserve(64);
  taken_.reserve(64);
}

void ThreadedMixer::Push(Command command) {
  // The command is already built as a parameter, so the voice is not copied while the lock is
  // held.
  std::lock_guard<std::mutex> hold(lock_);
  queued_.push_back(std::move(command));
}

void ThreadedMixer::Start(const VoiceStart& voice) {
  Push({Command::Kind::Start, voice});
}

void ThreadedMixer::Update(VoiceId id, const VoiceSettings& settings) {
  VoiceStart voice;
  voice.id = id;
  voice.settings = settings;
  Push({Command::Kind::Update, std::move(voice)});
}

void ThreadedMixer::Stop(VoiceId id) {
  VoiceStart voice;
  voice.id = id;
  Push({Command::Kind::Stop, std::move(voice)});
}

void ThreadedMixer::Render(float* out, int frames) {
  if (lock_.try_lock()) {
    // taken_ is empty here because each Render ends by clearing it; a failed try-lock therefore
    // replays nothing and leaves the queue intact.
    taken_.swap(queued_);
    lock_.unlock();
  }
  for (Command& c : taken_) {
    switch (c.kind) {
      case Command::Kind::Start:
        mixer_.Start(c.voice.id, std::move(c.voice.clip), c.voice.settings, c.voice.offset);
        break;
      case Command::Kind::Update:
        mixer_.Update(c.voice.id, c.voice.settings);
        break;
      case Command::Kind::Stop:
        mixer_.Stop(c.voice.id);
        break;
    }
  }
  taken_.clear();  // keeps its capacity: nothing is allocated here after warm-up
  mixer_.Render(out, frames);
}

}  // namespace engine
