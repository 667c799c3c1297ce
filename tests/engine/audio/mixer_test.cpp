/*
 * Feeds a mixer with synthetic clips and checks the samples it renders, without any audio device.
 * Constant clips show the gain applied to a voice, while ramp clips show which position of the
 * clip was read. Voices are started under a caller-chosen id, changed or stopped by that id, and
 * then heard only through Render. Most tests use a rate of 100, so one frame is a hundredth of a
 * second and positions can be worked out by hand.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::Mixer;
using engine::VoiceSettings;

// With every sample equal, the read position cannot affect the output, so a rendered value shows
// volume and summing alone.
std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = 100) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "constant";
  clip->sampleRate = rate;
  clip->samples.assign(static_cast<size_t>(frames), value);
  return clip;
}

// Sample i is i / 100: reading it back shows where the mixer read the clip.
std::shared_ptr<const AudioClip> Ramp(int frames, int rate = 100) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "ramp";
  clip->sampleRate = rate;
  for (int i = 0; i < frames; ++i) clip->samples.push_back(static_cast<float>(i) / 100.f);
  return clip;
}

std::vector<float> Render(Mixer& mixer, int frames) {
  // The buffer is prefilled with 99, far outside the legal range, so a sample that the mixer fails
  // to write stands out instead of passing for silence.
  std::vector<float> out(static_cast<size_t>(frames * mixer.channels()), 99.f);
  mixer.Render(out.data(), frames);
  return out;
}

TEST(Mixer, SumsVoicesScaledByVolumeIntoEveryChannel) {
  Mixer mixer(100, 2);
  // The settings are volume, pitch and loop. The first voice gives 0.25 x 1 and the second 0.5 x
  // 0.5, so each channel carries 0.5.
  mixer.Start(1, Constant(0.25f, 50), {1.f, 1.f, false});
  mixer.Start(2, Constant(0.5f, 50), {0.5f, 1.f, false});
  const std::vector<float> out = Render(mixer, 10);
  for (float sample : out) EXPECT_FLOAT_EQ(sample, 0.5f);
}

TEST(Mixer, ClipsTheSumToPlusMinusOne) {
  struct Case {
    float a, b, expected;
  };
  // Sums of 1.5 and -1.5 are held at the limits, while 0.8 - 0.7 stays 0.1: a sum within range is
  // left unchanged.
  for (const Case& c : {Case{0.8f, 0.7f, 1.f}, Case{-0.8f, -0.7f, -1.f}, Case{0.8f, -0.7f, 0.1f}}) {
    Mixer mixer(100, 1);
    mixer.Start(1, Constant(c.a, 20), {});
    mixer.Start(2, Constant(c.b, 20), {});
    for (float sample : Render(mixer, 5)) EXPECT_NEAR(sample, c.expected, 1e-6f);
  }
}

TEST(Mixer, PitchAndSampleRateSetHowFastTheClipIsRead) {
  struct Case {
    int clipRate;
    float pitch;
    float expectedStep;  // clip frames per output frame
  };
  // The step is clip rate / mixer rate x pitch. For the last case that is 200 / 100 x 1.5 = 3, so
  // output frame 10 reads clip sample 30 and gives 0.30.
  const Case cases[] = {
      {100, 1.f, 1.f}, {100, 2.f, 2.f}, {100, 0.5f, 0.5f}, {50, 1.f, 0.5f}, {200, 1.5f, 3.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.clipRate << " pitch " << c.pitch);
    Mixer mixer(100, 1);
    mixer.Start(1, Ramp(400, c.clipRate), {1.f, c.pitch, false});
    const std::vector<float> out = Render(mixer, 20);
    for (int i = 0; i < 20; ++i) {
      // Between two samples the mixer interpolates linearly, so the ramp stays a ramp.
      EXPECT_NEAR(out[static_cast<size_t>(i)], c.expectedStep * static_cast<float>(i) / 100.f,
                  1e-4f);
    }
  }
}

TEST(Mixer, AOneShotVoiceEndsAndALoopWrapsToItsStart) {
  Mixer mixer(100, 1);
  mixer.Start(1, Ramp(10), {1.f, 1.f, false});
  mixer.Start(2, Constant(0.f, 1), {});  // keeps nothing: a one-sample clip is over at once
  std::vector<float> out = Render(mixer, 15);
  // Frame 9 is the last sample of the ten-sample ramp. The rest of the buffer must be written as
  // silence, and both finished voices are dropped.
  EXPECT_NEAR(out[9], 0.09f, 1e-6f);
  for (int i = 10; i < 15; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], 0.f);
  EXPECT_EQ(mixer.voiceCount(), 0);
  EXPECT_FALSE(mixer.IsPlaying(1));

  mixer.Start(3, Ramp(10), {1.f, 1.f, true});
  out = Render(mixer, 25);
  // A loop of ten samples wraps by remainder: frame 12 reads sample 2, and frame 24 reads sample 4
  // on the third pass.
  EXPECT_NEAR(out[12], 0.02f, 1e-6f);
  EXPECT_NEAR(out[24], 0.04f, 1e-6f);
  EXPECT_TRUE(mixer.IsPlaying(3));
}

TEST(Mixer, StopsAndVolumeChangesRampInsteadOfClicking) {
  Mixer mixer(1000, 1);
  mixer.Start(1, Constant(1.f, 5000, 1000), {1.f, 1.f, true});
  mixer.Update(1, {0.f, 1.f, true});
  // Twice the ramp length covers the whole fade and the silence after it. The output starts near
  // 1, is about 0.5 halfway and reaches exactly 0.
  std::vector<float> out = Render(mixer, Mixer::kRampFrames * 2);
  EXPECT_GT(out[0], 0.9f);
  EXPECT_NEAR(out[Mixer::kRampFrames / 2], 0.5f, 0.05f);
  EXPECT_EQ(out[Mixer::kRampFrames + 1], 0.f);
  EXPECT_TRUE(mixer.IsPlaying(1)) << "a silent voice still plays";

  mixer.Update(1, {1.f, 1.f, true});
  // This output is thrown away; it brings the volume back to full, so that the fade caused by Stop
  // starts from 1.
  Render(mixer, Mixer::kRampFrames);
  mixer.Stop(1);
  // Stop takes effect for the caller at once, although the voice is still heard while it fades.
  // Only after the ramp has been rendered does the voice count fall to 0.
  EXPECT_FALSE(mixer.IsPlaying(1));
  out = Render(mixer, Mixer::kRampFrames * 2);
  EXPECT_GT(out[0], 0.9f);
  EXPECT_EQ(out[Mixer::kRampFrames + 1], 0.f);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, OutOfRangeSettingsAreClampedAndEmptyClipsIgnored) {
  Mixer mixer(100, 1);
  mixer.Start(1, Constant(0.5f, 100), {4.f, 1.f, false});
  mixer.Start(2, std::make_shared<AudioClip>(), {});
  mixer.Start(3, nullptr, {});
  // Only the first voice counts: an empty clip and a null clip are both ignored without an error.
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.5f);  // volume 4 plays at 1
  mixer.Update(1, {1.f, -2.f, false});         // negative pitch holds still
  Render(mixer, Mixer::kRampFrames);
  const std::vector<float> out = Render(mixer, 3);
  EXPECT_FLOAT_EQ(out[0], out[2]);
  EXPECT_TRUE(mixer.IsPlaying(1));
}

TEST(Mixer, StartsPartWayThroughAClip) {
  Mixer mixer(100, 1);
  // The last argument is in seconds: 0.3 at 100 samples a second begins at sample 30, whose value
  // is 0.30.
  mixer.Start(1, Ramp(100), {1.f, 1.f, false}, 0.3);
  EXPECT_NEAR(Render(mixer, 1)[0], 0.30f, 1e-6f);
}

}  // namespace
