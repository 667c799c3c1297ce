/*
 * Checks the way from recipe text to sound: note names become frequencies, JSON becomes a flat
 * list of timed notes, and the synthesizer turns that list into samples. The parsing tests compare
 * expanded notes and exact problem messages, so wording and numbering are part of what is tested.
 * The synthesizer tests build recipes directly, without JSON, and measure the result by zero
 * crossings, length and peak.
 */
#include "engine/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/synthesizer.h"

namespace {

using nlohmann::json;

// The path serves as the prefix of problem messages. Text that is not valid JSON throws in
// json::parse before the recipe parser sees it, so the cases below are valid JSON with wrong
// contents.
std::vector<engine::SoundRecipe> Parse(const std::string& text,
                                       std::vector<std::string>& problems) {
  return engine::ParseSoundRecipes(json::parse(text), "audio/test.json", problems);
}

// Sign changes per second in [from, to) seconds: twice the frequency of a plain wave.
double Crossings(const engine::AudioClip& clip, double from, double to) {
  // Seconds become sample indexes at the clip's own rate. A 441 Hz tone changes sign about 353
  // times in 0.4 seconds, and dividing by that span gives about 882, twice its frequency.
  const int a = static_cast<int>(from * clip.sampleRate),
            b = static_cast<int>(to * clip.sampleRate);
  int count = 0;
  for (int i = a + 1; i < b; ++i) {
    // Zero counts as positive, so a wave that lands exactly on zero while crossing is counted once
    // and not twice.
    if ((clip.samples[static_cast<size_t>(i - 1)] < 0.f) !=
        (clip.samples[static_cast<size_t>(i)] < 0.f)) {
      ++count;
    }
  }
  return count / (to - from);
}

TEST(NoteFrequency, NamesToHertz) {
  struct Case {
    const char* name;
    float hz;
  };
  // A frequency of 0 marks a name that is not accepted: an unknown letter, a missing octave,
  // octave 9, a lower-case letter or an extra digit. A#4 and Bb4 are two spellings of one pitch
  // and must give the same value.
  const Case cases[] = {{"A4", 440.f},     {"A5", 880.f},     {"C4", 261.626f}, {"A#4", 466.164f},
                        {"Bb4", 466.164f}, {"C#5", 554.365f}, {"E2", 82.407f},  {"H4", 0.f},
                        {"A", 0.f},        {"A9", 0.f},       {"a4", 0.f},      {"A#", 0.f},
                        {"C44", 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(engine::NoteFrequency(c.name), c.hz, 0.01f);
  }
}

TEST(SoundRecipe, EffectNotesChordsAndRepeatsExpand) {
  std::vector<std::string> problems;
  const auto recipes = Parse(R"({"sampleRate": 8000, "clips": {"Blip": {"notes": [
      {"pitch": "A4", "duration": 0.1},
      {"wave": "square", "chord": ["C5", "E5"], "start": 0.1, "duration": 0.2, "to": "C6"},
      {"wave": "noise", "duration": 0.05, "repeat": 3, "every": 0.1, "spread": 2}]}}})",
                             problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(recipes.size(), 1u);
  const engine::SoundRecipe& r = recipes[0];
  EXPECT_EQ(r.name, "Blip");
  EXPECT_EQ(r.sampleRate, 8000);
  // The single pitch gives one note, the chord one per pitch and the repeated noise three: 1 + 2 +
  // 3 = 6. They keep the order of the recipe, so the chord is at 1 and 2 and the noise at 3 to 5.
  ASSERT_EQ(r.notes.size(), 6u);
  EXPECT_NEAR(r.notes[1].frequency, 523.25f, 0.01f);
  EXPECT_NEAR(r.notes[2].frequency, 659.26f, 0.01f);
  // Each note of a gliding chord keeps its interval.
  EXPECT_NEAR(r.notes[2].glideTo / r.notes[2].frequency, r.notes[1].glideTo / r.notes[1].frequency,
              1e-4f);
  // The first gap is "every", 0.1, and "spread" multiplies the next one to 0.2, so the hits start
  // at 0, 0.1 and 0.1 + 0.2 = 0.3.
  EXPECT_FLOAT_EQ(r.notes[3].start, 0.f);
  EXPECT_FLOAT_EQ(r.notes[4].start, 0.1f);
  EXPECT_FLOAT_EQ(r.notes[5].start, 0.3f);  // the gap doubled
  EXPECT_EQ(r.notes[5].wave, engine::Waveform::Noise);
}

TEST(SoundRecipe, TunesExpandTheirPatternsAndRepeatShortTracks) {
  std::vector<std::string> problems;
  const auto recipes = Parse(R"({"clips": {"Theme": {"tempo": 120, "stepsPerBeat": 2, "tracks": [
      {"pattern": "C4 - E4 . | G4+B4 - - ."},
      {"wave": "noise", "pattern": "x ."}]}}})",
                             problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  const engine::SoundRecipe& r = recipes[0];
  // A step lasts 60 / 120 / 2 = 0.25 seconds. The bar line is not a step, so the first pattern has
  // 8 steps and the tune lasts 2 seconds.
  EXPECT_FLOAT_EQ(r.length, 8 * 0.25f);
  // A tune is marked so that sound ringing past its end is carried to the start, which the last
  // synthesizer test shows in samples.
  EXPECT_TRUE(r.wrapTails);
  // C4 held two steps, E4 one, G4 and B4 three; the hit every other step, four times.
  ASSERT_EQ(r.notes.size(), 4u + 4u);
  EXPECT_FLOAT_EQ(r.notes[0].duration, 0.5f);
  EXPECT_FLOAT_EQ(r.notes[1].start, 0.5f);
  EXPECT_FLOAT_EQ(r.notes[1].duration, 0.25f);
  // The chord falls on the fifth step, after four steps of 0.25 seconds. Its two notes are
  // separate entries with the same timing, at indexes 2 and 3.
  EXPECT_FLOAT_EQ(r.notes[2].start, 1.f);
  EXPECT_FLOAT_EQ(r.notes[3].duration, 0.75f);
  // The two-step noise track is repeated to fill 8 steps, with hits on steps 0, 2, 4 and 6. Index
  // 7 is the last of them, at 6 x 0.25 = 1.5.
  EXPECT_FLOAT_EQ(r.notes[7].start, 1.5f);
}

TEST(SoundRecipe, ProblemsSayWhereAndWhat) {
  struct Case {
    const char* clips;
    const char* problem;
  };
  // Each row pairs a faulty recipe with the full message, which goes from file to clip to place to
  // fault. Notes and tracks are numbered from 0 but pattern steps from 1, so X9 in "C4 X9" is step
  // 2. The length limit applies to the end of the last note: 100 + 30 = 130 seconds, over the
  // allowed 120.
  const Case cases[] = {
      {R"({"A": {"notes": [{"wave": "sqare", "pitch": "C4", "duration": 1}]}})",
       "audio/test.json: A: notes[0]: unknown wave \"sqare\" (sine, square, triangle, saw or "
       "noise)"},
      {R"({"A": {"notes": [{"pitch": "C4"}]}})",
       "audio/test.json: A: notes[0]: a note needs a duration"},
      {R"({"A": {"notes": [{"pitch": "Q4", "duration": 1}]}})",
       "audio/test.json: A: notes[0]: pitch: \"Q4\" is not a note (like \"C4\", \"F#5\", \"Bb3\")"},
      {R"({"A": {"notes": [{"pitch": "C4", "duration": 1, "gian": 1}]}})",
       "audio/test.json: A: notes[0]: unknown key \"gian\""},
      {R"({"A": {"notes": [{"pitch": "C4", "duration": 1, "gain": 3}]}})",
       "audio/test.json: A: notes[0]: \"gain\" must be between 0 and 1"},
      {R"({"A": {"notes": [{"duration": 1}]}})",
       "audio/test.json: A: notes[0]: a note has either a pitch or a chord"},
      {R"({"A": {"notes": [{"chord": [], "duration": 1}]}})",
       "audio/test.json: A: notes[0]: a chord is a list of pitches"},
      {R"({"A": {"notes": []}})", "audio/test.json: A: an effect needs a list of notes"},
      {R"({"A": {"notes": [{"pitch": "C4", "duration": 1, "envelope": {"attack": -1}}]}})",
       "audio/test.json: A: notes[0]: envelope: \"attack\" must be between 0 and 10"},
      {R"({"A": {"tracks": [{"pattern": "C4"}]}})", "audio/test.json: A: a tune needs a tempo"},
      {R"({"A": {"tempo": 100, "tracks": [{"pattern": "C4 X9"}]}})",
       "audio/test.json: A: tracks[0]: step 2: \"X9\" is not a note"},
      {R"({"A": {"tempo": 100, "tracks": [{"pattern": "- C4"}]}})",
       "audio/test.json: A: tracks[0]: step 1: \"-\" holds nothing"},
      {R"({"A": {"tempo": 100, "tracks": [{"pattern": " | "}]}})",
       "audio/test.json: A: tracks[0]: the pattern is empty"},
      {R"({"A": {"notes": [{"pitch": "C4", "start": 100, "duration": 30}]}})",
       "audio/test.json: A: lasts 130 seconds; a clip may last at most 120"},
      {R"({"A": 3})",
       "audio/test.json: A: a recipe is an object with notes, or a tune with a tempo and tracks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    std::vector<std::string> problems;
    // The rows hold only the clips object, so the rest of the document is wrapped around it here.
    const auto recipes = Parse(std::string(R"({"clips": )") + c.clips + "}", problems);
    // A faulty recipe must not be returned in part. Only the first problem is compared, which lets
    // a row cause further messages.
    EXPECT_TRUE(recipes.empty());
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], c.problem);
  }
  std::vector<std::string> problems;
  // A misspelt key at the top level is reported against "document", since there is no clip name to
  // give.
  Parse(R"({"clip": {}})", problems);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0], "audio/test.json: document: unknown key \"clip\"");
}

TEST(Synthesizer, RendersTheRightPitchGlidesAndLength) {
  engine::SoundRecipe recipe;
  recipe.name = "probe";
  recipe.sampleRate = 22050;
  engine::SynthNote tone;
  tone.frequency = 441.f;
  tone.duration = 0.5f;
  tone.envelope = {0.f, 0.f, 1.f, 0.f};
  // The copy keeps the tone's length and envelope. It starts where the tone ends, so the two
  // halves of the clip can be measured separately.
  engine::SynthNote glide = tone;
  glide.start = 0.5f;
  glide.frequency = 200.f;
  glide.glideTo = 800.f;
  recipe.notes = {tone, glide};
  const engine::AudioClip clip = engine::Synthesize(recipe);
  // Two notes of half a second, with no tail added, make exactly one second: 22050 frames.
  EXPECT_EQ(clip.frames(), 22050);
  // The window leaves out 0.05 seconds at either end of the tone, so the edges and the following
  // glide do not affect the count.
  EXPECT_NEAR(Crossings(clip, 0.05, 0.45), 2 * 441.0, 10.0);
  // Over a window of 0.05 seconds, one crossing more or less changes the result by 20, which is
  // why the glide checks need a much wider tolerance than the steady tone.
  EXPECT_NEAR(Crossings(clip, 0.5, 0.55), 2 * 200.0 * 1.07, 60.0);  // just above 200 Hz
  EXPECT_NEAR(Crossings(clip, 0.95, 1.0), 2 * 800.0 * 0.97, 80.0);
  // The samples must match exactly, not just closely, when the same recipe is rendered twice.
  EXPECT_EQ(engine::Synthesize(recipe).samples, clip.samples) << "synthesis is deterministic";
}

TEST(Synthesizer, LoudChordsAreScaledBelowClippingAndTuneTailsWrap) {
  engine::SoundRecipe recipe;
  recipe.name = "loud";
  recipe.sampleRate = 8000;
  recipe.length = 1.f;
  recipe.wrapTails = true;
  engine::SynthNote note;
  note.gain = 1.f;
  note.wave = engine::Waveform::Square;
  note.frequency = 100.f;
  note.duration = 0.5f;
  note.start = 0.75f;  // rings a quarter second past the end
  note.envelope = {0.f, 0.f, 1.f, 0.f};
  // Three identical full-gain squares add up to 3, so the clip has to be scaled down as a whole to
  // reach the expected peak of 0.95.
  recipe.notes = {note, note, note};
  const engine::AudioClip clip = engine::Synthesize(recipe);
  // The notes end at 0.75 + 0.5 = 1.25 seconds, yet the clip keeps its set length of 1 second
  // instead of growing to 10000 frames.
  ASSERT_EQ(clip.frames(), 8000);
  float peak = 0.f;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.95f, 1e-4f);
  // The extra quarter second fills the first 2000 samples, so sample 100 lies inside the tail.
  // Sample 4000, at 0.5 seconds, lies between the tail's end and the start at 0.75 and must be
  // silent.
  EXPECT_NE(clip.samples[100], 0.f) << "the tail continues at the start";
  EXPECT_EQ(clip.samples[4000], 0.f);
}

}  // namespace
