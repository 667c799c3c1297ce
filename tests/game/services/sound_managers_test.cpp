/*
 * Runs the shipped music and effect managers in a test world with a silent audio device. A test
 * calls Start to instantiate both prefabs, then drives them through the static Play and Stop calls
 * or their own members, and reads the result from the audio sources, the count of started clips
 * and the stored preferences. Volumes live in those preferences, which is how they outlast a
 * restart of the world. Switching a manager's object off makes its Play calls return false, and
 * the sound switch in the settings relies on that.
 */
#include <gtest/gtest.h>

#include <set>

#include "../core/game_test_world.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/log_capture.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/core/stored_prefs.h"
#include "game/services/button_toggle_sound.h"
#include "game/services/music_manager.h"
#include "game/services/sfx_manager.h"

namespace game::testing {
namespace {

// The shipped managers, each on its object, as the scenes hold them.
class SoundManagers : public GameTest {
 protected:
  // Loads the prefab and places a copy in the test's world. A prefab that can't be loaded fails
  // the test with the loader's error text.
  engine::GameObject& Shipped(const char* prefab) {
    std::string error;
    engine::GameObject* source = engine::Prefabs::Load(prefab, &error);
    EXPECT_NE(source, nullptr) << error;
    return world().Instantiate(*source);
  }
  // Has to run before a test touches music or sfx, and again after Restart, because the pointers
  // belong to the objects of the current world.
  void Start() {
    music = Shipped("prefabs/services/music_manager.json").GetComponent<MusicManager>();
    sfx = Shipped("prefabs/services/sfx_manager.json").GetComponent<SFXManager>();
  }
  // The count grows over the life of the device, so a test that plays a clip more than once
  // compares it with an earlier reading.
  int Heard(const std::string& clip) {
    return engine::AudioSystem::Of(world()).silentDevice()->StartCount(clip);
  }
  MusicManager* music = nullptr;
  SFXManager* sfx = nullptr;
};

TEST_F(SoundManagers, EveryNamedTrackAndEffectIsListedWithAClipThatExists) {
  Start();
  const std::set<std::string> tracks = {"KLV_ThemeGeneral", "KLV_ThemeInGame", "KLV_ThemeBackroom"};
  const std::set<std::string> effects = {
      "KLV_SFXButtonTrue", "KLV_SFXBuff",        "KLV_SFXJump",          "KLV_SFXCaught",
      "KLV_SFXPuddle",     "KLV_SFXCollectCoin", "KLV_SFXHitSeeker",     "KLV_SFXTeleport",
      "KLV_SFXWin",        "KLV_SFXLose",        "KLV_SFXBuySkin",       "KLV_SFXReward",
      "KLV_SFXWheelSpin",  "KLV_SFXBackroomOffer", "KLV_SFXBackroomSpectre", "KLV_SFXBackroomGO"};
  // Collecting the names in a set makes the comparison work both ways: a missing name and an
  // unexpected one both fail, whatever the order in the list.
  std::set<std::string> listed;
  for (const Music& m : music->musicList) {
    listed.insert(m.musicName);
    EXPECT_NE(engine::AudioSystem::Of(world()).FindClip(m.musicClip), nullptr) << m.musicClip;
  }
  EXPECT_EQ(listed, tracks);
  // The set is used again for the effects, so the track names have to go first.
  listed.clear();
  for (const SoundEffect& e : sfx->sfxList) {
    listed.insert(e.sfxName);
    EXPECT_NE(engine::AudioSystem::Of(world()).FindClip(e.sfxClip), nullptr) << e.sfxClip;
  }
  EXPECT_EQ(listed, effects);
}

TEST_F(SoundManagers, AtFirstStartBothVolumesAreWrittenFullAndAChangedOneIsRestored) {
  Start();
  // The -1 default tells a volume that was written from one that was never stored.
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentMusicVolume, -1.f), 1.f);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentSfxVolume, -1.f), 1.f);
  engine::Slider& slider = world().CreateGameObject("SfxSlider").AddComponent<engine::Slider>();
  sfx->sfxVolumeSlider = &slider;
  // Setting the slider without notifying leaves the volumes alone, so the explicit ChangeVolume
  // call is what carries 0.3 to the sources and the store.
  slider.SetValueWithoutNotify(0.3f);
  sfx->ChangeVolume();
  for (const SoundEffect& e : sfx->sfxList) {
    EXPECT_FLOAT_EQ(e.sfxSource->volume, 0.3f) << e.sfxName;
    EXPECT_FLOAT_EQ(e.sfxVolume, 0.3f);
  }
  EXPECT_FLOAT_EQ(StoredPrefs::Read(Keys::CurrentSfxVolume), 0.3f);

  // After the restart the managers are new objects, so 0.3 can only have come back from the stored
  // value. The music is still at 1, which shows that the two volumes are kept apart.
  Restart();
  Start();
  for (const SoundEffect& e : sfx->sfxList) EXPECT_FLOAT_EQ(e.sfxSource->volume, 0.3f);
  for (const Music& m : music->musicList) EXPECT_FLOAT_EQ(m.musicSource->volume, 1.f);
}

TEST_F(SoundManagers, NothingPlaysUntilAskedAndAnUnknownNameIsReported) {
  Start();
  // One frame passes first, so a source set to play on enable would have had its chance to start.
  Step();
  EXPECT_EQ(engine::AudioSystem::Of(world()).voiceCount(), 0) << "the sources do not play on enable";
  EXPECT_TRUE(MusicManager::Play("KLV_ThemeGeneral"));
  EXPECT_TRUE(music->musicList[0].musicSource->isPlaying());
  EXPECT_TRUE(music->musicList[0].musicSource->loop);
  MusicManager::Stop("KLV_ThemeGeneral");
  EXPECT_FALSE(music->musicList[0].musicSource->isPlaying());
  engine::LogCapture log;
  EXPECT_FALSE(SFXManager::Play("KLV_SFXNope"));
  EXPECT_TRUE(log.Contains("Cannot find sfx"));
  EXPECT_FALSE(MusicManager::Play("KLV_ThemeNope"));
  // There is no result to compare: the test passes as long as the call returns normally.
  SFXManager::Stop("KLV_SFXNope");  // nothing to stop, nothing happens
}

TEST_F(SoundManagers, ASwitchedOffManagerIsSkippedAndTheCallerCarriesOn) {
  Start();
  struct Case {
    const char* name;
    bool musicOn, sfxOn;
  };
  // Each case sets both switches, because the managers are shared and the case before may have
  // left one of them off.
  for (const Case& c : {Case{"both on", true, true}, Case{"music off", false, true},
                        Case{"effects off", true, false}}) {
    SCOPED_TRACE(c.name);
    music->gameObject().SetActive(c.musicOn);
    sfx->gameObject().SetActive(c.sfxOn);
    // Earlier cases have already started these clips, so the counts are taken before the requests
    // and only the difference is checked. With the music off, for example, the theme must add 0
    // while the jump still adds 1.
    const int jumps = Heard("KLV_SFXJump");
    const int themes = Heard("KLV_ThemeInGame");
    // The return value says whether the request was taken; a switched off manager yields false and
    // the next call goes ahead as usual.
    EXPECT_EQ(MusicManager::Play("KLV_ThemeInGame"), c.musicOn);
    EXPECT_EQ(SFXManager::Play("KLV_SFXJump"), c.sfxOn);
    Step();
    EXPECT_EQ(Heard("KLV_ThemeInGame") - themes, c.musicOn ? 1 : 0);
    EXPECT_EQ(Heard("KLV_SFXJump") - jumps, c.sfxOn ? 1 : 0);
  }
}

TEST_F(SoundManagers, TheMusicSwitchTurnsItsManagerOffAndOnAndColoursItsTrack) {
  Start();
  engine::GameObject& object = world().CreateGameObject("MusicSwitch");
  // The switch stays off while its references are filled in. It takes the track's image when it is
  // enabled, so enabling it before switchBackground is set would leave it without one.
  object.SetActive(false);
  auto& toggle = object.AddComponent<ButtonToggleMusic>();
  engine::GameObject& knob = world().CreateGameObject("Knob", &object.transform());
  // The start position is off centre so that a change of side shows: x goes from 40 to -40.
  knob.transform().SetLocalPosition(engine::Vector3(40, 0, 0));
  engine::GameObject& track = world().CreateGameObject("Track", &object.transform());
  track.AddComponent<engine::Image>();
  toggle.switchButton = &knob;
  toggle.switchBackground = &track;
  // The switch works on the manager's whole object, not on a volume, so the stored volume plays no
  // part here.
  toggle.musicManager = &music->gameObject();
  object.SetActive(true);
  ASSERT_NE(toggle.switchBackgroundImage.get(), nullptr) << "the track's image is taken on enable";

  toggle.OnSwitchButtonClicked();
  Step(2);
  EXPECT_EQ(toggle.switchState, -1);
  EXPECT_FALSE(music->gameObject().activeSelf());
  EXPECT_EQ(toggle.switchBackgroundImage->color, toggle.offColor);
  EXPECT_FLOAT_EQ(knob.transform().localPosition().x, -40.f) << "the knob moves to the other side";
  EXPECT_FALSE(MusicManager::Play("KLV_ThemeInGame")) << "requests are skipped while it is off";

  // The second click must undo the first one completely: state back from -1 to 1, manager active,
  // colour restored and requests accepted again.
  toggle.OnSwitchButtonClicked();
  Step(2);
  EXPECT_EQ(toggle.switchState, 1);
  EXPECT_TRUE(music->gameObject().activeSelf());
  EXPECT_EQ(toggle.switchBackgroundImage->color, toggle.onColor);
  EXPECT_TRUE(MusicManager::Play("KLV_ThemeInGame"));
}

}  // namespace
}  // namespace game::testing
