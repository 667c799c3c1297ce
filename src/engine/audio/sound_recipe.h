#pragma once
// How a clip is made: notes of simple waves with envelopes, glides, vibrato and a low-pass,
// mixed into one buffer. Effects list their notes; tunes are written as step patterns at a
// tempo and expanded into notes here. The file format is described in docs/audio-recipes.md.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;   // level held after the decay, 0..1
  float release = 0.05f;  // the fade at the end of the note, inside its duration
};

struct SynthNote {
  float start = 0.f;  // seconds
  float duration = 0.1f;
  float frequency = 440.f;
  float glideTo = 0.f;  // end frequency of an exponential glide; 0 holds the pitch
  Waveform wave = Waveform::Sine;
  float gain = 0.5f;
  Envelope envelope;
  float lowpass = 0.f;       // cut-off in Hz; 0 leaves the sound as it is
  float vibratoRate = 0.f;   // Hz
  float vibratoDepth = 0.f;  // semitones
};

struct SoundRecipe {
  std::string name;
  int sampleRate = 22050;
  float length = 0.f;  // seconds; 0: until the last note ends
  // A looping tune's notes that ring past the end continue at its start, so the loop is
  // seamless.
  bool wrapTails = false;
  std::vector<SynthNote> notes;
};

// Frequency of a note name ("A4" = 440 Hz, "C#5", "Bb2"); 0 for anything else.
float NoteFrequency(std::string_view name);

// Reads one recipe file's document. `file` (the path under the asset root) prefixes every
// problem: "audio/effects.json: KLV_SFXJump: notes[1]: unknown wave \"sqare\"".
std::vector<SoundRecipe> ParseSoundRecipes(const nlohmann::json& document, std::string_view file,
                                           std::vector<std::string>& problems);

}  // namespace engine
