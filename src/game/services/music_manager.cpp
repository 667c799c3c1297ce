/*
 * Plays named music tracks and keeps their volume in step with a slider and the preference store.
 * Awake loads the volume and creates the audio sources; afterwards the static Play and Stop find
 * the scene's manager and look up the track by name. The slider, when there is one, is the
 * authority on volume, and volume_ stands in for it otherwise.
 */
#include "game/services/music_manager.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "game/core/stored_prefs.h"

namespace game {

ENGINE_STRUCT(Music) {
  s.field("musicName", &Music::musicName)
      .field("musicClip", &Music::musicClip)
      .field("musicVolume", &Music::musicVolume)
      .field("musicPitch", &Music::musicPitch)
      .field("loop", &Music::loop);
}

ENGINE_COMPONENT(MusicManager) {
  t.field("musicList", &MusicManager::musicList)
      .field("musicVolumeSlider", &MusicManager::musicVolumeSlider)
      .method("ChangeVolume", &MusicManager::ChangeVolume);
}

MusicManager* MusicManager::Active() { return engine::FindObjectOfType<MusicManager>(); }

bool MusicManager::Play(const std::string& name) {
  MusicManager* manager = Active();
  return manager && manager->PlayMusic(name);
}

void MusicManager::Stop(const std::string& name) {
  if (MusicManager* manager = Active()) manager->StopPlayingMusic(name);
}

void MusicManager::Awake() {
  // Must come before CreateSources, which is given the loaded volume.
  LoadMusicVolume();
  CreateSources(gameObject(), musicList, kMusicFields, volume());
}

float MusicManager::volume() const {
  const engine::Slider* slider = musicVolumeSlider.get();
  return slider ? slider->value() : volume_;
}

void MusicManager::LoadMusicVolume() {
  if (!StoredPrefs::Has(Keys::CurrentMusicVolume)) StoredPrefs::Write(Keys::CurrentMusicVolume, 1.f);
  volume_ = StoredPrefs::Read(Keys::CurrentMusicVolume, 1.f);
  // Set without notifying, so that restoring the saved value does not run the slider's change
  // handlers.
  if (engine::Slider* slider = musicVolumeSlider.get()) slider->SetValueWithoutNotify(volume_);
}

void MusicManager::SaveMusicVolume() { StoredPrefs::Write(Keys::CurrentMusicVolume, volume()); }

bool MusicManager::PlayMusic(const std::string& name) {
  Music* entry = FindEntry(musicList, kMusicFields, name);
  engine::AudioSource* source = entry ? entry->musicSource.get() : nullptr;
  // False covers both an unknown name and an entry without a live source.
  if (!source) return false;
  source->Play();
  return true;
}

void MusicManager::StopPlayingMusic(const std::string& name) {
  if (Music* entry = FindEntry(musicList, kMusicFields, name)) {
    if (engine::AudioSource* source = entry->musicSource.get()) source->Stop();
  }
}

void MusicManager::ChangeVolume() {
  // Copies the slider's value into volume_, so volume() still gives the latest setting if the
  // slider goes away.
  volume_ = volume();
  SetVolume(musicList, kMusicFields, volume_);
  SaveMusicVolume();
}

}  // namespace game
