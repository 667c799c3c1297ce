/*
 * Plays short interface sounds through one shared instance and drops a sound whose type is still
 * in the static buffer. The first component enabled becomes the instance and outlives scene loads;
 * a later one destroys its own object. OnEnable hands Shot to the panels, starts the coroutine
 * that empties the buffer, and subscribes to the settings event so that the effects volume follows
 * the saved data.
 */
#include "game/services/audio_assistant.h"

#include <algorithm>

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "game/core/config_manager.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_panel.h"

namespace game {
namespace {

constexpr size_t kMixBufferCapacity = 32;

}  // namespace

ENGINE_COMPONENT(AudioAssistant) {
  t.field("music", &AudioAssistant::music)
      .field("sfx", &AudioAssistant::sfx)
      .field("currentTrack", &AudioAssistant::currentTrack)
      .method("UpdateSoundSetting", &AudioAssistant::UpdateSoundSetting);
}
ENGINE_STATICS(AudioAssistant);

void AudioAssistant::ResetStatics() {
  instance = nullptr;
  mixBuffer.clear();
  mixBuffer.reserve(kMixBufferCapacity);
}

void AudioAssistant::OnEnable() {
  if (AudioAssistant* existing = instance.get(); existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  mixBuffer.reserve(kMixBufferCapacity);
  if (const ConfigManager* config = ConfigManager::Instance()) soundCfg = &config->Audio;
  UIPanel::openSoundPlayer = &AudioAssistant::Shot;
  StartCoroutine(ClearMixBuffer());
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    events->OnUpdateSetting.AddListener<&AudioAssistant::UpdateSoundSetting>(*this);
  }
  UpdateSoundSetting();
}

void AudioAssistant::OnDisable() {
  // A rejected duplicate returned from OnEnable before subscribing, so it has nothing to remove.
  if (instance.get() != this) return;
  if (EventGlobalManager* events = EventGlobalManager::ExistingInstance()) {
    events->OnUpdateSetting.RemoveListener<&AudioAssistant::UpdateSoundSetting>(*this);
  }
}

engine::Routine AudioAssistant::ClearMixBuffer() {
  float counter = 0.f;
  while (true) {
    // Waits in real time, so a paused game still empties the buffer. The sum goes 0.02, 0.04, 0.06
    // and first reaches the 0.05 limit on the third wait.
    co_await engine::WaitForSecondsRealtime(timeUnScaleDentaTime);
    counter += timeUnScaleDentaTime;
    if (counter >= mixBufferClearDelay) {
      mixBuffer.clear();
      counter = 0.f;
    }
  }
}

void AudioAssistant::Shot(TYPE_SOUND type) {
  if (type == TYPE_SOUND::NONE ||
      std::find(mixBuffer.begin(), mixBuffer.end(), type) != mixBuffer.end()) {
    return;
  }
  // Entered before the player is looked up, so a request that finds no source or clip also blocks
  // its repeats until the next clear.
  mixBuffer.push_back(type);
  AudioAssistant* self = instance.get();
  engine::AudioSource* source = self ? self->sfx.get() : nullptr;
  if (!source || !self->soundCfg) return;
  const std::string& clip = self->soundCfg->GetAudio(type);
  if (!clip.empty()) source->PlayOneShot(clip);
}

void AudioAssistant::UpdateSoundSetting() {
  engine::AudioSource* source = sfx.get();
  if (!source) return;
  const GameManager* manager = GameManager::ExistingInstance();
  const bool soundOff = manager && manager->Data && manager->Data->Setting.Sound == 0;
  source->volume = soundOff ? 0.f : (soundCfg ? soundCfg->VolumeSFX : 1.f);
}

}  // namespace game
