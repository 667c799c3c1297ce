/*
 * Drives audio sources through a real world and checks what reaches a silent device, which logs
 * each start, stop and finish with its time and settings. The fixture fills the clip library with
 * silent clips of known length, captures log lines and advances the world in fixed frames. Tests
 * change a source, run frames, then compare isPlaying, the voice count and the device record.
 * Since lengths and frame time are fixed, the expected end of a sound can be counted in frames.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// Sixty frames make one second, so the one-second clip lasts 60 frames and the half-second clip
// 30.
constexpr float kFrame = 1.f / 60.f;

std::shared_ptr<const engine::AudioClip> Silence(const std::string& name, double seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = 1000;
  clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.f);
  return clip;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto library = std::make_shared<engine::ClipLibrary>();
    library->Add(Silence("KLV_SFXJump", 1.0));
    library->Add(Silence("KLV_ThemeInGame", 0.5));
    audio.SetClips(library);
    // The sink captures this and is set outside the fixture object, so it would outlive the test.
    // The destructor therefore resets it before logged is gone.
    engine::log::SetSink(
        [this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  ~AudioSourceTest() override { engine::log::SetSink(nullptr); }

  // The object is inactive while the component is added and filled in. Switching it on last means
  // that the source wakes with its clip and playOnAwake already set; on an active object it could
  // wake before either was assigned.
  engine::AudioSource& MakeSource(const std::string& clip, bool playOnAwake = false) {
    auto& object = world.CreateGameObject("SFXManager");
    object.SetActive(false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.playOnAwake = playOnAwake;
    object.SetActive(true);
    return source;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  const std::vector<AudioEvent>& record() { return audio.silentDevice()->record(); }

  engine::World world;
  // Members are initialized in declaration order, so world must stay above this reference, which
  // is obtained from it.
  engine::AudioSystem& audio = engine::AudioSystem::Of(world);
  std::vector<std::string> logged;
};

TEST_F(AudioSourceTest, ASoundPlaysForItsLengthAndTheDeviceRecordsStartAndEnd) {
  auto& source = MakeSource("KLV_SFXJump");
  Frames(3);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // 59 frames are 0.983 seconds, just short of the clip's end; the single frame after them reaches
  // 1.0.
  Frames(59);
  EXPECT_TRUE(source.isPlaying()) << "a one-second sound is still playing after 59 frames";
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
  ASSERT_EQ(record().size(), 2u);
  EXPECT_EQ(record()[0].kind, Kind::Started);
  EXPECT_EQ(record()[0].clip, "KLV_SFXJump");
  // Three frames ran before Play, so the start is stamped 3/60 = 0.05 seconds. The device clock
  // runs from the beginning of the world, not from the first sound.
  EXPECT_NEAR(record()[0].time, 3 * kFrame, 1e-6);
  EXPECT_EQ(record()[1].kind, Kind::Finished);
  EXPECT_NEAR(record()[1].time - record()[0].time, 1.0, 1e-5);
}

TEST_F(AudioSourceTest, PitchShortensTheSoundAndLoopKeepsItGoing) {
  auto& fast = MakeSource("KLV_SFXJump");
  auto& music = MakeSource("KLV_ThemeInGame");
  fast.pitch = 2.f;
  music.loop = true;
  fast.Play();
  music.Play();
  // At pitch 2 the one-second clip is over in half a second, which is exactly 30 frames.
  Frames(30);
  EXPECT_FALSE(fast.isPlaying());
  // Ten more seconds are twenty lengths of the half-second theme, so only looping can keep it
  // alive. Ending it by hand is recorded as Stopped; Finished is for a sound that runs out.
  Frames(600);
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(record().back().kind, Kind::Stopped);
  EXPECT_EQ(record().back().clip, "KLV_ThemeInGame");
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSounds) {
  auto& source = MakeSource("KLV_SFXJump");
  // With the time scale at 0, game time stands still, yet 60 frames still end the one-second
  // sound: voices advance by unscaled time.
  world.time().timeScale = 0.f;
  source.Play();
  Frames(60);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndOneShotsLayerWithoutTouchingIsPlaying) {
  auto& source = MakeSource("KLV_SFXJump");
  source.Play();
  Frames(30);
  source.Play();  // restarts: the first voice is stopped, the new one runs a full second
  // 75 frames have passed since the first Play, more than the clip's 60. The source is still
  // playing only because the restart at frame 30 began a new full second.
  Frames(45);
  EXPECT_TRUE(source.isPlaying());
  source.PlayOneShot("KLV_ThemeInGame", 0.5f);
  source.PlayOneShot("KLV_ThemeInGame");
  // The restarted sound and two one-shots make three voices; the voice cut off by the restart no
  // longer counts.
  EXPECT_EQ(audio.voiceCount(), 3);
  Frames(30);  // both one-shots are over, the restarted sound too
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0);

  std::vector<Kind> kinds;
  for (const AudioEvent& e : record()) kinds.push_back(e.kind);
  // A restart records the stop of the old voice before the start of the new one. The two one-shots
  // then add starts without stopping anything, and the remaining three voices run out by
  // themselves.
  EXPECT_EQ(kinds,
            (std::vector<Kind>{Kind::Started, Kind::Stopped, Kind::Started, Kind::Started,
                               Kind::Started, Kind::Finished, Kind::Finished, Kind::Finished}));
  EXPECT_TRUE(record()[3].oneShot);
  EXPECT_FLOAT_EQ(record()[3].settings.volume, 0.5f);
  EXPECT_EQ(audio.silentDevice()->StartCount("KLV_ThemeInGame"), 2);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffSilencesItAndRequestsWhileOffAreSkipped) {
  auto& source = MakeSource("KLV_ThemeInGame");
  source.loop = true;
  source.Play();
  source.gameObject().SetActive(false);
  // No frame has run since the object was switched off, so its voice must be stopped within
  // SetActive itself.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(record().back().kind, Kind::Stopped);
  source.Play();
  source.PlayOneShot("KLV_SFXJump");
  // The two entries are the first start and the stop from switching off. Neither request made
  // while off adds an event; the refusal shows only in the log.
  EXPECT_EQ(record().size(), 2u);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("while disabled"), std::string::npos);

  // Back on, a play-on-awake source starts by itself.
  source.playOnAwake = true;
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());
}

// The first name is one letter short of an existing clip, so near matches must not be accepted.
// Each failed request logs one line, and the device hears of neither.
TEST_F(AudioSourceTest, UnknownClipIsLoggedAndNothingPlays) {
  auto& source = MakeSource("KLV_SFXJum");
  source.Play();
  source.PlayOneShot("Nope");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(record().empty());
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("no clip named \"KLV_SFXJum\""), std::string::npos);
  EXPECT_NE(logged[1].find("no clip named \"Nope\""), std::string::npos);
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingReachTheDevice) {
  auto& source = MakeSource("KLV_ThemeInGame");
  source.loop = true;
  source.Play();
  Frames(2);
  source.volume = 0.3f;
  source.pitch = 7.f;  // clamped
  // Volume and pitch are plain fields, so a frame is run after changing them. The stop event then
  // carries the settings last in force, with pitch 7 limited to 3.
  Frames(1);
  source.Stop();
  const AudioEvent& stop = record().back();
  EXPECT_FLOAT_EQ(stop.settings.volume, 0.3f);
  EXPECT_FLOAT_EQ(stop.settings.pitch, 3.f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoicesAndCopiesStartSilent) {
  auto& source = MakeSource("KLV_ThemeInGame");
  source.loop = true;
  source.Play();
  // The copy takes over the clip name but not the playing voice. It does not start by itself
  // either, since playOnAwake is false on the original.
  auto& copy = world.Instantiate(source.gameObject());
  EXPECT_FALSE(copy.GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_EQ(copy.GetComponent<engine::AudioSource>()->clip, "KLV_ThemeInGame");
  world.Destroy(source.gameObject());
  // The voices are counted after a full frame, so any teardown left to the end of a step has been
  // done.
  Frames(1);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverThePlayingVoices) {
  auto& source = MakeSource("KLV_ThemeInGame");
  source.loop = true;
  source.Play();
  Frames(12);
  auto replacement = std::make_unique<engine::SilentAudioDevice>();
  // The raw pointer is taken before the move, because the audio system owns the device afterwards
  // and replacement is empty.
  engine::SilentAudioDevice* device = replacement.get();
  audio.SetDevice(std::move(replacement));
  // The new device begins with an empty record, so its single entry is the looping voice being
  // handed over. The source itself is not told to play again.
  ASSERT_EQ(device->record().size(), 1u);
  EXPECT_EQ(device->record()[0].clip, "KLV_ThemeInGame");
  EXPECT_EQ(audio.silentDevice(), device);
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
