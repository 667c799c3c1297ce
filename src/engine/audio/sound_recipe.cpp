/*
 * Turns a JSON document of clips into recipes, which are flat lists of timed notes.
 * ParseSoundRecipes sends each clip either to ReadNote, which expands the chords and repeats of an
 * effect, or to ReadTune, which lays out the step patterns of its tracks in seconds. A Reader
 * passed through every step checks keys and ranges and collects problems. Most refused values are
 * replaced by a fallback so that one pass can report many mistakes, and any problem then discards
 * the whole file's recipes.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Clips live in memory whole; two minutes is more than any sound or loop needs.
constexpr float kLongestClip = 120.f;

// Collects problems under a path of names ("KLV_SFXJump: notes[1]").
class Reader {
 public:
  Reader(std::string_view file, std::vector<std::string>& problems)
      : file_(file), problems_(problems) {}

  void Problem(const std::string& where, const std::string& what) {
    problems_.push_back(file_ + ": " + where + ": " + what);
  }
  bool failed() const { return problems_.size() != initial_; }

  // Refuses keys outside `allowed`, so a typo never passes silently.
  bool OnlyKeys(const json& object, const std::string& where,
                const std::set<std::string>& allowed) {
    // Goes on after the first unknown key, so every one of them is reported.
    bool ok = true;
    for (const auto& [key, value] : object.items()) {
      if (!allowed.count(key)) {
        Problem(where, "unknown key \"" + key + "\"");
        ok = false;
      }
    }
    return ok;
  }

  // A number in [low, high]; `fallback` when absent.
  float Number(const json& object, const std::string& key, const std::string& where, float fallback,
               float low, float high) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) {
      Problem(where, "\"" + key + "\" must be a number");
      return fallback;
    }
    const float value = it->get<float>();
    // Both ends of the range are allowed. The fallback only lets reading continue, as the reported
    // problem already dooms the result.
    if (value < low || value > high) {
      std::ostringstream range;
      range << "\"" << key << "\" must be between " << low << " and " << high;
      Problem(where, range.str());
      return fallback;
    }
    return value;
  }

  // Returns 0 for a refused pitch after reporting it, so callers need not report it again. Both
  // limits for a number in Hz are excluded.
  float Pitch(const json& value, const std::string& where) {
    if (value.is_number()) {
      const float hz = value.get<float>();
      if (hz > 0.f && hz < 20000.f) return hz;
      Problem(where, "a pitch in Hz must be between 0 and 20000");
      return 0.f;
    }
    if (value.is_string()) {
      const float hz = NoteFrequency(value.get<std::string>());
      if (hz > 0.f) return hz;
      Problem(where,
              "\"" + value.get<std::string>() + "\" is not a note (like \"C4\", \"F#5\", \"Bb3\")");
      return 0.f;
    }
    Problem(where, "a pitch is a note name or a number of Hz");
    return 0.f;
  }

 private:
  std::string file_;
  std::vector<std::string>& problems_;
  // Counts the problems found before this reader, which may come from other files, so failed()
  // looks only at its own. It must stay declared after problems_, because members are initialized
  // in that order.
  size_t initial_ = problems_.size();
};

const std::set<std::string> kToneKeys = {"wave", "gain", "envelope", "lowpass", "vibrato"};

// The sound of a note or a track: wave, gain, envelope, filter, vibrato.
SynthNote ReadTone(Reader& reader, const json& object, const std::string& where) {
  // Starts from the defaults of SynthNote; a missing wave, gain, envelope or vibrato leaves them
  // as they are.
  SynthNote tone;
  if (auto it = object.find("wave"); it != object.end()) {
    static const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"saw", Waveform::Saw},
                                                              {"noise", Waveform::Noise}};
    bool found = false;
    for (const auto& [name, wave] : kWaves) {
      // The type is tested first because get<std::string>() throws on any other JSON type.
      if (it->is_string() && it->get<std::string>() == name) {
        tone.wave = wave;
        found = true;
      }
    }
    if (!found) {
      reader.Problem(where,
                     "unknown wave " + it->dump() + " (sine, square, triangle, saw or noise)");
    }
  }
  tone.gain = reader.Number(object, "gain", where, tone.gain, 0.f, 1.f);
  tone.lowpass = reader.Number(object, "lowpass", where, 0.f, 0.f, 20000.f);
  if (auto it = object.find("envelope"); it != object.end()) {
    const std::string at = where + ": envelope";
    if (!it->is_object()) {
      reader.Problem(at, "an envelope is {attack, decay, sustain, release}");
    } else if (reader.OnlyKeys(*it, at, {"attack", "decay", "sustain", "release"})) {
      Envelope& e = tone.envelope;
      e.attack = reader.Number(*it, "attack", at, e.attack, 0.f, 10.f);
      e.decay = reader.Number(*it, "decay", at, e.decay, 0.f, 10.f);
      e.sustain = reader.Number(*it, "sustain", at, e.sustain, 0.f, 1.f);
      e.release = reader.Number(*it, "release", at, e.release, 0.f, 10.f);
    }
  }
  if (auto it = object.find("vibrato"); it != object.end()) {
    const std::string at = where + ": vibrato";
    if (!it->is_object()) {
      reader.Problem(at, "a vibrato is {rate, depth}");
    } else if (reader.OnlyKeys(*it, at, {"rate", "depth"})) {
      // An empty vibrato object still sets rate 5 and depth 0.5; leaving the key out sets neither.
      tone.vibratoRate = reader.Number(*it, "rate", at, 5.f, 0.f, 50.f);
      tone.vibratoDepth = reader.Number(*it, "depth", at, 0.5f, 0.f, 12.f);
    }
  }
  return tone;
}

// An effect's note; a chord or a repeat expands into several.
void ReadNote(Reader& reader, const json& object, const std::string& where,
              std::vector<SynthNote>& out) {
  if (!object.is_object()) {
    reader.Problem(where, "a note is an object");
    return;
  }
  std::set<std::string> allowed = kToneKeys;
  allowed.insert({"pitch", "chord", "to", "start", "duration", "repeat", "every", "spread"});
  if (!reader.OnlyKeys(object, where, allowed)) return;
  SynthNote note = ReadTone(reader, object, where);
  note.start = reader.Number(object, "start", where, 0.f, 0.f, 600.f);
  // Reported, but reading goes on with a duration of 0.1 so that later mistakes in the note show
  // up too.
  if (!object.contains("duration")) reader.Problem(where, "a note needs a duration");
  note.duration = reader.Number(object, "duration", where, 0.1f, 0.001f, 600.f);

  std::vector<float> pitches;
  const bool hasPitch = object.contains("pitch"), hasChord = object.contains("chord");
  // Equal means both or neither. Both is refused for every wave; neither is accepted only for
  // noise.
  if (hasPitch == hasChord) {
    if (note.wave != Waveform::Noise || hasChord) {
      reader.Problem(where, "a note has either a pitch or a chord");
      return;
    }
    pitches.push_back(1000.f);  // noise has no pitch of its own
  } else if (hasPitch) {
    pitches.push_back(reader.Pitch(object["pitch"], where + ": pitch"));
  } else if (!object["chord"].is_array() || object["chord"].empty()) {
    reader.Problem(where, "a chord is a list of pitches");
    return;
  } else {
    for (size_t i = 0; i < object["chord"].size(); ++i) {
      pitches.push_back(
          reader.Pitch(object["chord"][i], where + ": chord[" + std::to_string(i) + "]"));
    }
  }
  if (object.contains("to")) note.glideTo = reader.Pitch(object["to"], where + ": to");

  // The cast drops any fraction, so a repeat of 2.7 plays twice.
  const int repeat = static_cast<int>(reader.Number(object, "repeat", where, 1.f, 1.f, 1000.f));
  // Without "every", each repeat starts when the previous one's duration is over.
  const float every = reader.Number(object, "every", where, note.duration, 0.001f, 60.f);
  const float spread = reader.Number(object, "spread", where, 1.f, 0.1f, 10.f);
  float start = note.start, interval = every;
  for (int r = 0; r < repeat; ++r) {
    for (float pitch : pitches) {
      SynthNote copy = note;
      copy.start = start;
      copy.frequency = pitch;
      // Each chord note glides by the same ratio, so the chord keeps its intervals: pitches 200
      // and 300 with a glide to 400 end at 400 and 600.
      if (note.glideTo > 0.f && pitches.size() > 1)
        copy.glideTo = note.glideTo * pitch / pitches[0];
      out.push_back(copy);
    }
    // Spread stretches or shrinks the gaps: every 0.1 with spread 2 starts notes at 0, 0.1, 0.3
    // and 0.7.
    start += interval;
    interval *= spread;
  }
}

// A tune's track: one pattern of steps, each a note, a chord (joined by '+'), "x" (a hit at
// the track's `hit` pitch), "-" (the previous note holds) or "." (silence); "|" marks bars.
void ReadTrack(Reader& reader, const json& object, const std::string& where, float step,
               std::vector<std::vector<SynthNote>>& tracks, std::vector<int>& trackSteps) {
  if (!object.is_object()) {
    reader.Problem(where, "a track is an object");
    return;
  }
  std::set<std::string> allowed = kToneKeys;
  allowed.insert({"pattern", "hit"});
  if (!reader.OnlyKeys(object, where, allowed)) return;
  const SynthNote tone = ReadTone(reader, object, where);
  auto pattern = object.find("pattern");
  if (pattern == object.end() || !pattern->is_string()) {
    reader.Problem(where, "a track needs a pattern string");
    return;
  }
  const float hit = object.contains("hit") ? reader.Pitch(object["hit"], where + ": hit") : 1000.f;

  std::vector<SynthNote> notes;
  std::vector<size_t> lastStarted;  // the notes the previous step started (for "-")
  std::istringstream tokens(pattern->get<std::string>());
  std::string token;
  int steps = 0;
  while (tokens >> token) {
    // A bar mark takes no time and is not counted as a step.
    if (token == "|") continue;
    // Computed from the step number instead of adding up steps, so rounding errors do not build up
    // over a long pattern.
    const float start = static_cast<float>(steps) * step;
    ++steps;
    if (token == "-") {
      // Happens at the start of a pattern or after a silence. The count is already raised, so the
      // message numbers steps from 1.
      if (lastStarted.empty())
        reader.Problem(where, "step " + std::to_string(steps) + ": \"-\" holds nothing");
      // The list is kept after a hold, so holds add up: "C4 - -" is one note of three steps. A
      // held chord lengthens all its notes.
      for (size_t index : lastStarted) notes[index].duration += step;
      continue;
    }
    lastStarted.clear();
    if (token == ".") continue;
    std::istringstream parts(token);
    std::string part;
    while (std::getline(parts, part, '+')) {
      // A refused "hit" pitch is 0 here, so each "x" that uses it is reported as well.
      const float frequency = part == "x" ? hit : NoteFrequency(part);
      if (frequency <= 0.f) {
        reader.Problem(where, "step " + std::to_string(steps) + ": \"" + part + "\" is not a note");
        continue;
      }
      SynthNote note = tone;
      note.start = start;
      note.duration = step;
      note.frequency = frequency;
      // Stores an index rather than a pointer, since notes may reallocate as it grows.
      lastStarted.push_back(notes.size());
      notes.push_back(note);
    }
  }
  if (steps == 0) reader.Problem(where, "the pattern is empty");
  // Both lists grow together, even for an empty pattern, because ReadTune pairs them by index. A
  // track refused earlier adds to neither.
  tracks.push_back(std::move(notes));
  trackSteps.push_back(steps);
}

void ReadTune(Reader& reader, const json& object, const std::string& where, SoundRecipe& recipe) {
  if (!reader.OnlyKeys(object, where, {"tempo", "stepsPerBeat", "tracks"})) return;
  if (!object.contains("tempo")) reader.Problem(where, "a tune needs a tempo");
  const float tempo = reader.Number(object, "tempo", where, 120.f, 20.f, 400.f);
  const float stepsPerBeat = reader.Number(object, "stepsPerBeat", where, 2.f, 1.f, 16.f);
  // Seconds per step: tempo 120 with 2 steps per beat gives 60 / 120 / 2 = 0.25.
  const float step = 60.f / tempo / stepsPerBeat;
  auto tracks = object.find("tracks");
  if (tracks == object.end() || !tracks->is_array() || tracks->empty()) {
    reader.Problem(where, "a tune needs a list of tracks");
    return;
  }
  std::vector<std::vector<SynthNote>> notes;
  std::vector<int> steps;
  for (size_t i = 0; i < tracks->size(); ++i) {
    ReadTrack(reader, (*tracks)[i], where + ": tracks[" + std::to_string(i) + "]", step, notes,
              steps);
  }
  int longest = 0;
  for (int s : steps) longest = std::max(longest, s);
  // Shorter tracks repeat until the longest one ends.
  for (size_t t = 0; t < notes.size(); ++t) {
    // An empty track would never advance the offset below and the loop would not end.
    if (steps[t] == 0) continue;
    // With a longest track of 8 steps, a track of 3 is laid down at steps 0, 3 and 6.
    for (int offset = 0; offset < longest; offset += steps[t]) {
      for (SynthNote note : notes[t]) {
        note.start += static_cast<float>(offset) * step;
        // Cuts the last round short: in that example the third step of the round at 6 would start
        // at 8 and is dropped. Only the start is tested, so a kept note may sound past the end.
        if (note.start < static_cast<float>(longest) * step) recipe.notes.push_back(note);
      }
    }
  }
  // Taken from the step count, not from the last note, so silence at the end of a pattern is part
  // of the length.
  recipe.length = static_cast<float>(longest) * step;
  recipe.wrapTails = true;
}

}  // namespace

// Returns 0 for anything that is not a capital letter A to G, an optional # or b, and one octave
// digit from 0 to 8.
float NoteFrequency(std::string_view name) {
  if (name.size() < 2) return 0.f;
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return 0.f;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    // May go below the octave: Cb is -1, so Cb4 comes out as B3. In the same way B# reaches 12,
    // the C above.
    --semitone;
    ++i;
  }
  // Exactly one character must be left. The length is tested first, so "C#" returns here before
  // the missing digit is read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.f;
  const int octave = name[i] - '0';
  // Semitones from A4, as A is 9 above C. C4 gives 0 + 0 - 9 = -9, about 261.6 Hz; A5 gives 12,
  // which doubles 440 to 880.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.f * std::pow(2.f, static_cast<float>(fromA4) / 12.f);
}

std::vector<SoundRecipe> ParseSoundRecipes(const json& document, std::string_view file,
                                           std::vector<std::string>& problems) {
  Reader reader(file, problems);
  std::vector<SoundRecipe> recipes;
  if (!document.is_object()) {
    reader.Problem("document", "a recipe file is an object with \"clips\"");
    return recipes;
  }
  if (!reader.OnlyKeys(document, "document", {"sampleRate", "clips"})) return recipes;
  // One rate for all clips of the file, with any fraction dropped.
  const int sampleRate =
      static_cast<int>(reader.Number(document, "sampleRate", "document", 22050.f, 8000.f, 96000.f));
  auto clips = document.find("clips");
  if (clips == document.end() || !clips->is_object()) {
    reader.Problem("document", "\"clips\" must map clip names to recipes");
    return recipes;
  }
  for (const auto& [name, body] : clips->items()) {
    SoundRecipe recipe;
    recipe.name = name;
    recipe.sampleRate = sampleRate;
    if (!body.is_object()) {
      reader.Problem(name, "a recipe is an object with notes, or a tune with a tempo and tracks");
      continue;
    }
    // The "tracks" key alone makes a clip a tune. A tune that lacks it is read as an effect, and
    // its tempo is reported as an unknown key.
    if (body.contains("tracks")) {
      ReadTune(reader, body, name, recipe);
    } else if (reader.OnlyKeys(body, name, {"notes"})) {
      auto notes = body.find("notes");
      if (notes == body.end() || !notes->is_array() || notes->empty()) {
        reader.Problem(name, "an effect needs a list of notes");
        continue;
      }
      for (size_t i = 0; i < notes->size(); ++i) {
        ReadNote(reader, (*notes)[i], name + ": notes[" + std::to_string(i) + "]", recipe.notes);
      }
    }
    float end = recipe.length;
    // Runs on the expanded notes, so repeats count: 1000 repeats one second apart exceed the limit
    // however short the note is.
    for (const SynthNote& note : recipe.notes) end = std::max(end, note.start + note.duration);
    if (end > kLongestClip) {
      reader.Problem(name, "lasts " + std::to_string(static_cast<int>(end)) +
                               " seconds; a clip may last at most " +
                               std::to_string(static_cast<int>(kLongestClip)));
    }
    recipes.push_back(std::move(recipe));
  }
  // Fallback values taken after a problem therefore do not reach the caller: it gets every recipe
  // of the file or none.
  if (reader.failed()) recipes.clear();
  return recipes;
}

}  // namespace engine
