/*
 * Checks the sound effects, the loading of the sound table and the haptics by what reaches the
 * simulated devices. Sounds are requested through the panels' hook or through AudioAssistant::Shot
 * and counted as clip starts on a silent audio device after a step; haptics are counted as rumbles
 * of the input system. These counters keep growing, so a loop compares them with the value at the
 * start of its turn. The table test works on files of its own under a temporary asset root.
 */
#include "game/services/audio_assistant.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/input/input.h"
#include "engine/scene/assets.h"
#include "game/core/config_manager.h"
#include "game/core/event_global_manager.h"
#include "game/services/qd_vibrate.h"
#include "game/ui/ui_panel.h"
#include "services_fixture.h"

namespace game::testing {
namespace {

class PanelSounds : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ConfigManager* config = ConfigManager::Instance();
    ASSERT_EQ(LoadConfigAsset("config/sound_config.json", config->Audio), "");
    engine::GameObject& object = world().CreateGameObject("AudioAssistant");
    // The object stays inactive while it is put together, so the assistant has its audio source by
    // the time it is activated.
    object.SetActive(false);
    assistant = &object.AddComponent<AudioAssistant>();
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    assistant->sfx = &source;
    object.SetActive(true);
  }
  // Counts how often the clip was started in this world, not whether it is playing now.
  int Heard(const std::string& clip) {
    return engine::AudioSystem::Of(world()).silentDevice()->StartCount(clip);
  }
  AudioAssistant* assistant = nullptr;
};

TEST_F(PanelSounds, TheSameSoundTwiceWithinTheMixDelayPlaysOnce) {
  struct Case {
    const char* name;
    int framesBetween;
    int heard;
  };
  // A step is a sixtieth of a second: one frame apart is still within the mix delay and plays
  // once, while six frames, 0.1 seconds, are enough for a second start.
  for (const Case& c : {Case{"same frame", 0, 1}, Case{"a frame apart", 1, 1},
                        Case{"a tenth of a second apart", 6, 2}}) {
    SCOPED_TRACE(c.name);
    StepSeconds(0.2f);  // the buffer is empty again
    const int before = Heard("UI_OpenPopup");
    // The assistant has to have filled this hook, since the test does not set it; calling an empty
    // one would fail.
    ASSERT_TRUE(UIPanel::openSoundPlayer) << "panels play through the assistant";
    UIPanel::openSoundPlayer(TYPE_SOUND::OPEN_POPUP);
    Step(c.framesBetween);
    UIPanel::openSoundPlayer(TYPE_SOUND::OPEN_POPUP);
    Step();
    EXPECT_EQ(Heard("UI_OpenPopup") - before, c.heard);
  }
}

TEST_F(PanelSounds, DifferentTypesAreNotHeldBackAndAnUnlistedTypePlaysTheButton) {
  AudioAssistant::Shot(TYPE_SOUND::OPEN_POPUP);
  AudioAssistant::Shot(TYPE_SOUND::BUTTON);
  // BUTTON and NONE are both requested before the step, and the click is still expected once.
  AudioAssistant::Shot(TYPE_SOUND::NONE);
  Step();
  EXPECT_EQ(Heard("UI_OpenPopup"), 1);
  EXPECT_EQ(Heard("UI_Click"), 1);
  SoundConfig table;
  // WHEEL is not in this table and falls back to the clip of BUTTON. The empty table below has no
  // button entry to fall back to.
  table.ListSfx = {{"UI_Click", TYPE_SOUND::BUTTON}};
  EXPECT_EQ(table.GetAudio(TYPE_SOUND::WHEEL), "UI_Click");
  EXPECT_EQ(SoundConfig{}.GetAudio(TYPE_SOUND::WHEEL), "");
}

TEST_F(PanelSounds, TheSoundSettingSilencesTheEffects) {
  gameManager->Data->Setting.Sound = 0;
  assistant->UpdateSoundSetting();
  EXPECT_EQ(assistant->sfx->volume, 0.f);
  gameManager->Data->Setting.Sound = 1;
  // The first change is applied by a direct call and this one by the settings event, so both ways
  // of updating the volume are covered.
  EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
  EXPECT_EQ(assistant->sfx->volume, ConfigManager::Instance()->Audio.VolumeSFX);
}

TEST(SoundTable, ATypeListedTwiceOrUnknownIsRefusedNamingTheEntry) {
  SoundConfig shipped;
  EXPECT_EQ(LoadConfigAsset("config/sound_config.json", shipped), "");
  EXPECT_EQ(shipped.GetAudio(TYPE_SOUND::WIN), "KLV_SFXWin");

  // The asset root is global and this test has no fixture to restore it, so the shipped root is
  // kept for the end.
  const std::filesystem::path shippedRoot = engine::Assets::Root();
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("hideaway_sound_table_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "config");
  engine::Assets::SetRoot(root);
  struct Case {
    const char* text;
    const char* problem;
  };
  // Each problem text names the file and the setting, and for a list also the index of the entry.
  // A repeated type gives both places: the second WIN is at [1] and the first at [0].
  const Case cases[] = {
      {R"({ "ListSfx": [ { "m_audioClip": "a", "m_typeSound": "WIN" },
                         { "m_audioClip": "b", "m_typeSound": "WIN" } ] })",
       "config/t.json: \"ListSfx\"[1]: sound type \"WIN\" is already listed at [0]"},
      {R"({ "ListSfx": [ { "m_audioClip": "a", "m_typeSound": "WINNER" } ] })",
       "config/t.json: \"ListSfx\"[0]: unknown sound type \"WINNER\""},
      {R"({ "VolumeSFX": 2 })", "config/t.json: \"VolumeSFX\": expected a volume 0..1, got 2"},
      {R"({ "Volume": 1 })", "config/t.json: unknown setting \"Volume\""},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(root / "config/t.json") << c.text;
    SoundConfig read;
    EXPECT_EQ(LoadConfigAsset("config/t.json", read), c.problem);
  }
  engine::Assets::SetRoot(shippedRoot);
  std::filesystem::remove_all(root);
}

class Haptics : public ServicesTest {};

// Goes through all kinds twice, with the setting off and on, so a kind that ignores the setting is
// found.
TEST_F(Haptics, EachKindRumblesItsPatternAndNothingWhenHapticsAreOff) {
  for (int kind = 0; kind < QdVibrate::kKinds; ++kind) {
    SCOPED_TRACE(kind);
    const int before = engine::Input::rumbleCount();
    gameManager->Data->Setting.Haptic = 0;
    QdVibrate::Haptic(kind);
    EXPECT_EQ(engine::Input::rumbleCount(), before) << "haptics off";
    gameManager->Data->Setting.Haptic = 1;
    QdVibrate::Haptic(kind);
    // Kind 9 has no rumble, so the count must stay the same even with haptics on.
    if (kind == 9) {
      EXPECT_EQ(engine::Input::rumbleCount(), before) << "the kind 'none'";
      continue;
    }
    // This has to be fatal: without a new rumble, lastRumble below could be null or left from an
    // earlier kind.
    ASSERT_EQ(engine::Input::rumbleCount(), before + 1);
    EXPECT_FLOAT_EQ(engine::Input::lastRumble()->strength, QdVibrate::PatternOf(kind).strength);
  }
  EXPECT_GT(QdVibrate::PatternOf(6).strength, QdVibrate::PatternOf(4).strength)
      << "a heavy impact is stronger than a light one";
}

}  // namespace
}  // namespace game::testing
