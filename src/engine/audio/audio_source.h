#pragma once
// Plays clips by name. Volume, pitch and loop may be changed while it plays (they reach the
// device at the next frame). A disabled or inactive source is silent: switching it off stops
// what it plays, and Play on it does nothing.
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // the copy plays nothing yet

  std::string clip;    // a name in the world's clip library
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // 0..3
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` whenever it is enabled

  // Starts `clip` from its beginning (restarting it if it plays).
  void Play();
  // Stops everything this source plays, one-shots included.
  void Stop();
  // Plays a clip once over whatever plays; Play and isPlaying do not touch it.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
  // Whether the clip started by Play is still playing.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay(const std::string& clipName) const;
  VoiceId voice_ = 0;
};

}  // namespace engine
