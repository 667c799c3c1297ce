/*
 * Adds a recipe's notes one after another into a float buffer that starts as silence. Synthesize
 * sizes the buffer and passes each note to RenderNote, which shapes a wave sample by sample with a
 * low-pass and an envelope. Only the finished sum is measured for its peak.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.95f;

// A zero attack or decay never enters its branch, so neither division sees a zero.
float EnvelopeAt(const Envelope& e, float t, float duration) {
  float level;
  if (t < e.attack) {
    level = t / e.attack;
  } else if (t < e.attack + e.decay) {
    level = 1.f - (1.f - e.sustain) * (t - e.attack) / e.decay;
  } else {
    level = e.sustain;
  }
  const float releaseStart = duration - e.release;
  if (e.release > 0.f && t > releaseStart) {
    // Scales the level reached so far, so the fade may overlap the attack or decay. With duration
    // 0.1 and release 0.05, t = 0.075 halves it.
    level *= std::max(0.f, (duration - t) / e.release);
  }
  return level;
}

float Wave(Waveform wave, float phase, uint32_t& noise) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Square:
      return phase < 0.5f ? 1.f : -1.f;
    case Waveform::Triangle:
      return 4.f * std::abs(phase - 0.5f) - 1.f;
    case Waveform::Saw:
      return 2.f * phase - 1.f;
    case Waveform::Noise:
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.f - 1.f;
  }
  return 0.f;
}

uint32_t Seed(const std::string& name, size_t note) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  h ^= static_cast<uint32_t>(note) * 2654435761u;
  // The xorshift in Wave would stay at zero forever, so a zero hash becomes 1.
  return h ? h : 1u;
}

void RenderNote(const SynthNote& note, int rate, uint32_t seed, bool wrap,
                std::vector<float>& out) {
  const int first = static_cast<int>(std::lround(note.start * static_cast<float>(rate)));
  const int count = static_cast<int>(std::lround(note.duration * static_cast<float>(rate)));
  const int size = static_cast<int>(out.size());
  const float dt = 1.f / static_cast<float>(rate);
  // Weight of the newest sample in a one-pole filter: 1000 Hz at rate 22050 gives about 0.25, and
  // 1 passes the wave unchanged.
  const float lowpass =
      note.lowpass > 0.f ? 1.f - std::exp(-kTwoPi * note.lowpass / static_cast<float>(rate)) : 1.f;
  uint32_t noise = seed;
  float phase = 0.f, filtered = 0.f;
  for (int i = 0; i < count; ++i) {
    int index = first + i;
    // With wrap, index 1010 in a 1000-sample buffer lands on 10; without it the tail is cut.
    if (index >= size) {
      if (!wrap || size == 0) break;
      index %= size;
    }
    const float t = static_cast<float>(i) * dt;
    float frequency = note.frequency;
    if (note.glideTo > 0.f) frequency *= std::pow(note.glideTo / note.frequency, t / note.duration);
    if (note.vibratoDepth > 0.f) {
      frequency *=
          std::pow(2.f, note.vibratoDepth * std::sin(kTwoPi * note.vibratoRate * t) / 12.f);
    }
    const float raw = Wave(note.wave, phase, noise);
    filtered += lowpass * (raw - filtered);
    out[index] += filtered * note.gain * EnvelopeAt(note.envelope, t, note.duration);
    // Accumulated rather than computed from t, so glides and vibrato bend the wave without jumps.
    // Dropping whole cycles keeps the phase in the 0..1 range Wave expects.
    phase += frequency * dt;
    phase -= std::floor(phase);
  }
}

}  // namespace

AudioClip Synthesize(const SoundRecipe& recipe) {
  AudioClip clip;
  clip.name = recipe.name;
  clip.sampleRate = recipe.sampleRate;
  float length = recipe.length;
  if (length <= 0.f) {
    for (const SynthNote& note : recipe.notes)
      length = std::max(length, note.start + note.duration);
  }
  clip.samples.assign(
      static_cast<size_t>(std::lround(length * static_cast<float>(recipe.sampleRate))), 0.f);
  for (size_t i = 0; i < recipe.notes.size(); ++i) {
    RenderNote(recipe.notes[i], recipe.sampleRate, Seed(recipe.name, i), recipe.wrapTails,
               clip.samples);
  }
  float peak = 0.f;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  if (peak > kPeak) {
    // One factor for the whole clip keeps the notes' balance: a peak of 1.9 halves every sample.
    const float scale = kPeak / peak;
    for (float& s : clip.samples) s *= scale;
  }
  return clip;
}

}  // namespace engine
