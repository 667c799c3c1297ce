/*
 * Keeps the list of playing voices and their clock, and passes each start, change and end to the
 * device. AudioSource adds and stops voices; Tick, run once per frame by the world, moves their
 * positions, ends those that are over and forwards changed settings. The device never decides when
 * a sound ends.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/scene/assets.h"

namespace engine {
namespace {
// Frame times summed in floating point land a hair short of a clip's length; this close counts
// as the end, so a one-second sound ends on the sixtieth frame.
constexpr double kEndTolerance = 1e-5;
}  // namespace

AudioSystem::AudioSystem(World& world)
    : world_(world), device_(std::make_unique<SilentAudioDevice>()) {
  // The callback captures this, so the destructor has to remove it before the system goes.
  callbackId_ = world.AddPhaseCallback(FramePhase::Input, kClockOrder, [this] { Tick(); });
}

AudioSystem::~AudioSystem() {
  world_.RemovePhaseCallback(callbackId_);
}

const ClipLibrary& AudioSystem::LoadClips() {
  if (!clips_) clips_ = SharedClipLibrary(Assets::Root());
  return *clips_;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  // Ignoring null keeps device_ valid at all times, which the other methods rely on when they use
  // it unchecked.
  if (!device) return;
  device_ = std::move(device);
  // Each voice resumes at its current position with the settings last sent; the next Tick sends
  // whatever changed since.
  for (const Voice& v : voices_) device_->Start({v.id, v.clip, v.sent, v.oneShot, v.position});
}

SilentAudioDevice* AudioSystem::silentDevice() {
  return dynamic_cast<SilentAudioDevice*>(device_.get());
}

VoiceSettings AudioSystem::SettingsOf(const Voice& voice, const AudioSource& source) const {
  VoiceSettings s;
  s.volume = std::clamp(source.volume * voice.volumeScale, 0.f, 1.f);
  s.pitch = std::clamp(source.pitch, 0.f, 3.f);
  // A one-shot ends even when its source loops.
  s.loop = !voice.oneShot && source.loop;
  return s;
}

VoiceId AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                           float volumeScale, bool oneShot) {
  Voice voice{
      nextVoice_++, Ref<AudioSource>(&source), std::move(clip), 0.0, volumeScale, oneShot, {}};
  // Recorded as sent, so the first Tick calls Update only if the source has changed since.
  voice.sent = SettingsOf(voice, source);
  device_->Start({voice.id, voice.clip, voice.sent, oneShot, 0.0});
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void AudioSystem::End(size_t index, bool finished) {
  // The device is told first because the id is read from the entry about to be erased.
  device_->Stop(voices_[index].id, finished);
  voices_.erase(voices_.begin() + static_cast<long>(index));
}

void AudioSystem::Stop(VoiceId id) {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].id == id) {
      End(i, false);
      return;
    }
  }
}

void AudioSystem::StopAll(const AudioSource& source) {
  // Runs backwards because End shifts the later voices down by one.
  for (size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].source.get() == &source) End(i, false);
  }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::Tick() {
  const double dt = world_.time().unscaledDeltaTime;
  device_->Advance(dt);
  // The index advances only past a voice that stays; after End the next voice sits in the same
  // slot.
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    const AudioSource* source = v.source.get();
    if (!source) {  // a source stops its voices when it goes; this is only a safety net
      End(i, false);
      continue;
    }
    const VoiceSettings now = SettingsOf(v, *source);
    const double length = v.clip->length();
    // Position counts clip seconds, so 0.5 s at pitch 2 moves it by 1 s, and pitch 0 holds it
    // still.
    v.position += dt * now.pitch;
    if (v.position >= length - kEndTolerance) {
      if (!now.loop) {
        End(i, true);
        continue;
      }
      // Keeps the overshoot: a 1 s loop at 1.02 goes on from 0.02. An empty clip has no length to
      // divide by and stays at 0.
      v.position = length > 0.0 ? std::fmod(v.position, length) : 0.0;
    }
    if (!(now == v.sent)) {
      device_->Update(v.id, now);
      v.sent = now;
    }
    ++i;
  }
}

}  // namespace engine
