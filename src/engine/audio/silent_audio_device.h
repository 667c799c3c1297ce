#pragma once
// The headless device: plays nothing, keeps the audio clock and writes down every start, stop
// and natural end, so tests and bots can tell what was heard and when.
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

struct AudioEvent {
  enum class Kind { Started, Stopped, Finished };
  Kind kind = Kind::Started;
  double time = 0.0;  // seconds of the device clock
  VoiceId voice = 0;
  std::string clip;
  VoiceSettings settings;  // at the time of the event
  bool oneShot = false;
};

class SilentAudioDevice : public AudioDevice {
 public:
  void Start(const VoiceStart& voice) override;
  void Update(VoiceId id, const VoiceSettings& settings) override;
  void Stop(VoiceId id, bool finished) override;
  void Advance(double seconds) override { now_ += seconds; }

  double time() const { return now_; }
  const std::vector<AudioEvent>& record() const { return record_; }
  void ClearRecord() { record_.clear(); }
  // How many times a clip was started since the record was cleared.
  int StartCount(const std::string& clip) const;

 private:
  struct Playing {
    VoiceId id;
    std::string clip;
    VoiceSettings settings;
    bool oneShot;
  };
  double now_ = 0.0;
  std::vector<AudioEvent> record_;
  std::vector<Playing> playing_;
};

}  // namespace engine
