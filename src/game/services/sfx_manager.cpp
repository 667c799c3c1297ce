/*
 * Plays and stops the scene's sound entries by name, each through its own audio source, with one
 * volume for all of them. Awake loads the stored volume and then creates the sources with it;
 * later slider moves reach the sources and the store through ChangeVolume. While a slider is set,
 * its value is the volume, and volume_ only stands in without one.
 */
#include "game/services/sfx_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "game/core/stored_prefs.h"

namespace game {

ENGINE_STRUCT(SoundEffect) {
  s.field("sfxName", &SoundEffect::sfxName)
      .field("sfxClip", &SoundEffect::sfxClip)
      .field("sfxVolume", &SoundEffect::sfxVolume)
      .field("sfxPitch", &SoundEffect::sfxPitch)
      .field("loop", &SoundEffect::loop);
}

ENGINE_COMPONENT(SFXManager) {
  t.field("sfxList", &SFXManager::sfxList)
      .field("sfxVolumeSlider", &SFXManager::sfxVolumeSlider)
      .method("ChangeVolume", &SFXManager::ChangeVolume);
}

SFXManager* SFXManager::Active() { return engine::FindObjectOfType<SFXManager>(); }

bool SFXManager::Play(const std::string& name) {
  SFXManager* manager = Active();
  return manager && manager->PlaySfx(name);
}

void SFXManager::Stop(const std::string& name) {
  if (SFXManager* manager = Active()) manager->StopPlayingSfx(name);
}

// The volume is loaded first because CreateSources copies it into every source and entry.
void SFXManager::Awake() {
  LoadSfxVolume();
  CreateSources(gameObject(), sfxList, kSfxFields, volume());
}

float SFXManager::volume() const {
  const engine::Slider* slider = sfxVolumeSlider.get();
  return slider ? slider->value() : volume_;
}

// A missing key is stored as 1 before it is read. The slider is set without notifying, so loading
// does not run ChangeVolume.
void SFXManager::LoadSfxVolume() {
  if (!StoredPrefs::Has(Keys::CurrentSfxVolume)) StoredPrefs::Write(Keys::CurrentSfxVolume, 1.f);
  volume_ = StoredPrefs::Read(Keys::CurrentSfxVolume, 1.f);
  if (engine::Slider* slider = sfxVolumeSlider.get()) slider->SetValueWithoutNotify(volume_);
}

void SFXManager::SaveSfxVolume() { StoredPrefs::Write(Keys::CurrentSfxVolume, volume()); }

bool SFXManager::PlaySfx(const std::string& name) {
  SoundEffect* entry = FindEntry(sfxList, kSfxFields, name);
  engine::AudioSource* source = entry ? entry->sfxSource.get() : nullptr;
  if (!source) {
    engine::log::Error("Cannot find sfx \"" + name + "\"");
    return false;
  }
  source->Play();
  return true;
}

// Unlike PlaySfx, an unknown name is passed over without a log line.
void SFXManager::StopPlayingSfx(const std::string& name) {
  if (SoundEffect* entry = FindEntry(sfxList, kSfxFields, name)) {
    if (engine::AudioSource* source = entry->sfxSource.get()) source->Stop();
  }
}

void SFXManager::ChangeVolume() {
  volume_ = volume();
  SetVolume(sfxList, kSfxFields, volume_);
  SaveSfxVolume();
}

}  // namespace game
