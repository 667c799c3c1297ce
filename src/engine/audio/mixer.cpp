/*
 * Holds the voices of one output stream and mixes them on demand. Start, Update and Stop only set
 * a voice's state and target volume; Render does the work, moving each voice through its clip,
 * ramping its gain and erasing it once it has ended or faded out.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float ClampVolume(float v) {
  return std::clamp(v, 0.f, 1.f);
}
float ClampPitch(float p) {
  return std::clamp(p, 0.f, 3.f);
}
}  // namespace

// Values below 1 are raised to 1, so the division by the output rate cannot be by zero.
Mixer::Mixer(int outputRate, int channels)
    : outputRate_(std::max(1, outputRate)), channels_(std::max(1, channels)) {
  voices_.reserve(64);
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void Mixer::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                  double offsetSeconds) {
  // Accumulate relies on this: it reads samples[0] and wraps by the clip's length.
  if (!clip || clip->samples.empty()) return;
  Voice voice;
  voice.id = id;
  // Converts seconds to clip frames, so 0.5 s at 22050 Hz is 11025. It must come before the clip
  // is moved away below.
  voice.position = std::max(0.0, offsetSeconds) * clip->sampleRate;
  voice.clip = std::move(clip);
  voice.pitch = ClampPitch(settings.pitch);
  // Gain starts at its target, so a new voice does not fade in and the clip's own attack stays
  // intact.
  voice.gain = voice.targetGain = ClampVolume(settings.volume);
  voice.loop = settings.loop;
  voices_.push_back(std::move(voice));
}

void Mixer::Update(VoiceId id, const VoiceSettings& settings) {
  // A stopping voice takes no more changes, or a new volume would lift it out of its fade.
  if (Voice* v = Find(id); v && !v->stopping) {
    v->targetGain = ClampVolume(settings.volume);
    v->pitch = ClampPitch(settings.pitch);
    v->loop = settings.loop;
  }
}

void Mixer::Stop(VoiceId id) {
  if (Voice* v = Find(id)) {
    // The voice stays in the list until Render has faded it, so voiceCount still includes it while
    // IsPlaying is already false.
    v->stopping = true;
    v->targetGain = 0.f;
  }
}

bool Mixer::IsPlaying(VoiceId id) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [id](const Voice& v) { return v.id == id && !v.stopping; });
}

bool Mixer::Accumulate(Voice& voice, float* out, int frames) {
  const std::vector<float>& samples = voice.clip->samples;
  const double length = static_cast<double>(samples.size());
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 moves by 0.5 for each frame at 44100
  // Hz.
  const double step =
      static_cast<double>(voice.pitch) * voice.clip->sampleRate / static_cast<double>(outputRate_);
  const float rampStep = 1.f / static_cast<float>(kRampFrames);
  for (int f = 0; f < frames; ++f) {
    if (voice.gain != voice.targetGain) {
      // min and max land exactly on the target, so the ramp ends instead of swinging around it.
      // From 1 to 0 takes 64 frames, from 0.5 half as many.
      voice.gain = voice.gain < voice.targetGain
                       ? std::min(voice.targetGain, voice.gain + rampStep)
                       : std::max(voice.targetGain, voice.gain - rampStep);
    } else if (voice.stopping) {
      return false;
    }
    // Checked before reading, which keeps the index below inside the samples.
    if (voice.position >= length) {
      if (!voice.loop) return false;
      // The fraction survives the wrap: position 100.5 in a clip of 100 frames becomes 0.5, so the
      // loop keeps time.
      voice.position = std::fmod(voice.position, length);
    }
    const size_t index = static_cast<size_t>(voice.position);
    const float frac = static_cast<float>(voice.position - static_cast<double>(index));
    // Past the last sample a loop reads its first one, a one-shot silence.
    const float next =
        index + 1 < samples.size() ? samples[index + 1] : (voice.loop ? samples[0] : 0.f);
    const float value = (samples[index] + (next - samples[index]) * frac) * voice.gain;
    for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += value;
    voice.position += step;
  }
  // Catches a fade that reached zero on the buffer's last frame, so the voice goes now rather than
  // at the next Render.
  return !(voice.stopping && voice.gain <= 0.f);
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.f);
  for (size_t i = 0; i < voices_.size();) {
    if (Accumulate(voices_[i], out, frames)) {
      ++i;
    } else {
      voices_.erase(voices_.begin() + static_cast<long>(i));
    }
  }
  // Clipped only after all voices are summed: two at 0.7 give 1.4, which becomes 1.
  for (size_t i = 0; i < static_cast<size_t>(frames) * channels_; ++i) {
    out[i] = std::clamp(out[i], -1.f, 1.f);
  }
}

}  // namespace engine
