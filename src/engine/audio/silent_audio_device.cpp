/*
 * Records what a real device would have been asked to play. A list of live voices supplies the
 * clip name and settings for the event written when a voice ends, and events are stamped with a
 * clock that only Advance moves.
 */
#include "engine/audio/silent_audio_device.h"

#include <algorithm>

namespace engine {

void SilentAudioDevice::Start(const VoiceStart& voice) {
  // A voice without a clip is recorded under an empty name.
  const std::string clip = voice.clip ? voice.clip->name : std::string();
  playing_.push_back({voice.id, clip, voice.settings, voice.oneShot});
  record_.push_back(
      {AudioEvent::Kind::Started, now_, voice.id, clip, voice.settings, voice.oneShot});
}

void SilentAudioDevice::Update(VoiceId id, const VoiceSettings& settings) {
  for (Playing& p : playing_) {
    // Changes are not events themselves; the latest settings show up in the voice's end event.
    if (p.id == id) p.settings = settings;
  }
}

void SilentAudioDevice::Stop(VoiceId id, bool finished) {
  auto it =
      std::find_if(playing_.begin(), playing_.end(), [id](const Playing& p) { return p.id == id; });
  // An unknown or already ended id writes nothing, so a start has at most one end.
  if (it == playing_.end()) return;
  record_.push_back({finished ? AudioEvent::Kind::Finished : AudioEvent::Kind::Stopped, now_, id,
                     it->clip, it->settings, it->oneShot});
  playing_.erase(it);
}

int SilentAudioDevice::StartCount(const std::string& clip) const {
  return static_cast<int>(std::count_if(record_.begin(), record_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Started && e.clip == clip;
  }));
}

}  // namespace engine
