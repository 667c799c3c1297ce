#pragma once
// The entries of the scene's music and effect lists, and the steps both managers take on them.
// A clip is a name in the world's clip library (data/audio); each entry gets its own audio
// source when its manager starts.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

struct Music {
  std::string musicName;
  std::string musicClip;
  float musicVolume = 1.f;
  float musicPitch = 1.f;
  bool loop = true;
  engine::Ref<engine::AudioSource> musicSource;
};

struct SoundEffect {
  std::string sfxName;
  std::string sfxClip;
  float sfxVolume = 1.f;
  float sfxPitch = 1.f;
  bool loop = false;
  engine::Ref<engine::AudioSource> sfxSource;
};

// Where an entry type keeps its name, clip, volume, pitch and source.
template <class Entry>
struct SoundFields {
  std::string Entry::*name;
  std::string Entry::*clip;
  float Entry::*volume;
  float Entry::*pitch;
  engine::Ref<engine::AudioSource> Entry::*source;
};

inline constexpr SoundFields<Music> kMusicFields{&Music::musicName, &Music::musicClip,
                                                 &Music::musicVolume, &Music::musicPitch,
                                                 &Music::musicSource};
inline constexpr SoundFields<SoundEffect> kSfxFields{&SoundEffect::sfxName, &SoundEffect::sfxClip,
                                                     &SoundEffect::sfxVolume,
                                                     &SoundEffect::sfxPitch,
                                                     &SoundEffect::sfxSource};

// One source per entry on `owner`, silent until asked (a source plays on enable by default).
template <class Entry>
void CreateSources(engine::GameObject& owner, std::vector<Entry>& entries,
                   const SoundFields<Entry>& f, float volume) {
  for (Entry& entry : entries) {
    engine::AudioSource& source = owner.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = entry.*f.clip;
    source.volume = volume;
    entry.*f.volume = volume;
    source.pitch = entry.*f.pitch;
    source.loop = entry.loop;
    entry.*f.source = &source;
  }
}

// The first entry with that name, or null.
template <class Entry>
Entry* FindEntry(std::vector<Entry>& entries, const SoundFields<Entry>& f, const std::string& name) {
  for (Entry& entry : entries) {
    if (entry.*f.name == name) return &entry;
  }
  return nullptr;
}

template <class Entry>
void SetVolume(std::vector<Entry>& entries, const SoundFields<Entry>& f, float volume) {
  for (Entry& entry : entries) {
    if (engine::AudioSource* source = (entry.*f.source).get()) {
      source->volume = volume;
      entry.*f.volume = volume;
    }
  }
}

}  // namespace game
