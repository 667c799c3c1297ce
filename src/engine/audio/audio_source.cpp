/*
 * Turns a component's Play, Stop and PlayOneShot into voices of the world's AudioSystem. The
 * source remembers only the id of the voice Play started, with 0 for none, and asks the system
 * about everything else. Enabling may start the clip, and disabling stops every voice that belongs
 * to the source.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine {

ENGINE_COMPONENT(AudioSource) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop);
}

// voice_ is left at 0, so the copy can neither stop nor report the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

bool AudioSource::CanPlay(const std::string& clipName) const {
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource on \"" + gameObject().name + "\": cannot play \"" + clipName +
                 "\" while disabled");
    return false;
  }
  if (clipName.empty()) {
    log::Warning("AudioSource on \"" + gameObject().name + "\": no clip to play");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip)) return;
  AudioSystem& audio = AudioSystem::Of(world());
  auto found = audio.FindClip(clip);
  // Looked up before the old voice is stopped, so an unknown name leaves the current sound
  // playing.
  if (!found) {
    log::Error("AudioSource on \"" + gameObject().name + "\": no clip named \"" + clip + "\"");
    return;
  }
  // The old voice may have ended by itself already; the system ignores an id it no longer holds.
  if (voice_) audio.Stop(voice_);
  voice_ = audio.Start(*this, std::move(found), 1.f, false);
}

void AudioSource::Stop() {
  voice_ = 0;
  // A world without an audio system has no voices to stop.
  if (auto* audio = world().findService<AudioSystem>()) audio->StopAll(*this);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (!CanPlay(clipName)) return;
  AudioSystem& audio = AudioSystem::Of(world());
  auto found = audio.FindClip(clipName);
  if (!found) {
    log::Error("AudioSource on \"" + gameObject().name + "\": no clip named \"" + clipName + "\"");
    return;
  }
  // The id is not kept, so Play does not cut the one-shot off; StopAll still finds it by its
  // source.
  audio.Start(*this, std::move(found), volumeScale, true);
}

bool AudioSource::isPlaying() const {
  const auto* audio = world().findService<AudioSystem>();
  // voice_ keeps its id after the clip runs out, so the system must confirm that the voice still
  // exists.
  return voice_ && audio && audio->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
