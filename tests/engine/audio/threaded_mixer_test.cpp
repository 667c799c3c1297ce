#include "engine/audio/threaded_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::shared_ptr<const engine::AudioClip> Constant(float value) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 1000;
  clip->samples.assign(1000, value);
  return clip;
}

// An audio thread rendering as fast as it can, publishing the last sample it produced.
class AudioThread {
 public:
  explicit AudioThread(engine::ThreadedMixer& mixer)
      : thread_([this, &mixer] {
          std::vector<float> buffer(64 * static_cast<size_t>(mixer.channels()));
          while (!stop_) {
            mixer.Render(buffer.data(), 64);
            last_ = buffer.back();
          }
        }) {}
  ~AudioThread() {
    stop_ = true;
    thread_.join();
  }
  // Waits until the output settles on `value`: up to ten seconds, so a loaded machine running
  // sanitized tests side by side does not fail a mixer that is only slow.
  bool Reaches(float value) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (last_.load() == value) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<float> last_{0.f};
  std::thread thread_;
};

TEST(ThreadedMixer, CommandsFromTheGameThreadReachTheAudioThread) {
  engine::ThreadedMixer mixer(1000, 2);
  AudioThread audio(mixer);
  mixer.Start({1, Constant(0.25f), {1.f, 1.f, true}, false, 0.0});
  EXPECT_TRUE(audio.Reaches(0.25f));
  mixer.Update(1, {0.5f, 1.f, true});
  EXPECT_TRUE(audio.Reaches(0.125f));
  mixer.Stop(1);
  EXPECT_TRUE(audio.Reaches(0.f));
}

TEST(ThreadedMixer, ManyCommandsWhileRenderingEndInTheLastState) {
  engine::ThreadedMixer mixer(1000, 1);
  AudioThread audio(mixer);
  auto clip = Constant(0.01f);
  for (engine::VoiceId id = 1; id <= 2000; ++id) {
    mixer.Start({id, clip, {1.f, 1.f, true}, false, 0.0});
    if (id % 2 == 0) mixer.Stop(id - 1);
  }
  for (engine::VoiceId id = 2; id <= 2000; id += 2) {
    if (id != 2000) mixer.Stop(id);
  }
  // Commands apply in order, so once this one is heard everything before it was applied too; a
  // lost stop would leave a second voice in the sum.
  mixer.Update(2000, {0.5f, 1.f, true});
  EXPECT_TRUE(audio.Reaches(0.01f * 0.5f));
}

}  // namespace
