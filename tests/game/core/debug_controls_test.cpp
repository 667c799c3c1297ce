/*
 * Presses the debug panel's reset buttons by calling their methods and checks the stored progress
 * afterwards, with the developer shortcuts on and off. The tests fill the store, run the resets
 * and read the keys back. The shortcut switch is static input state: the fixture turns it off
 * after each test, and the last test counts on finding it off.
 */
#include "game/core/debug_controls.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/input/input.h"
#include "engine/audio/audio_source.h"
#include "game/core/stored_prefs.h"
#include "game/services/sfx_manager.h"
#include "game_test_world.h"

namespace game {
namespace {

class DebugControlsTest : public testing::GameTest {
 protected:
  void TearDown() override {
    engine::Input::SetDevShortcuts(false);
    GameTest::TearDown();
  }
  // Builds a parent with one child for each name. The names have to be the ones passed to
  // Keys::ItemOwnership, because that is how the tests find what a reset did to each model.
  engine::GameObject& Models(const char* name, std::initializer_list<const char*> children) {
    engine::GameObject& parent = world().CreateGameObject(name);
    for (const char* child : children) world().CreateGameObject(child, &parent.transform());
    return parent;
  }
};

TEST_F(DebugControlsTest, InADevelopmentRunTheyRewriteTheStoredProgress) {
  engine::Input::SetDevShortcuts(true);
  StoredPrefs::Write(Keys::CurrentLevel, "LEVEL 9");
  StoredPrefs::Write(Keys::CurrentLevelToShow, 21);
  StoredPrefs::Write(Keys::CurrentGoldCollected, 480);
  StoredPrefs::Write(Keys::ItemOwnership("SkinNinja"), 1);
  // The starting value -1 is neither of the two results checked below, 0 and 1, so a key the reset
  // leaves alone shows up as a failure.
  StoredPrefs::Write(Keys::ItemOwnership("SkinHiderBase"), -1);
  StoredPrefs::Write(Keys::ItemOwnership("PetCat"), -1);

  engine::GameObject& panel = world().CreateGameObject("Debug");
  panel.AddComponent<ExperimentButton>().ResetLevelOnPlayerRefs();
  panel.AddComponent<ButtonResetGold>().ResetGoldCollected();
  ButtonExperiment& experiment = panel.AddComponent<ButtonExperiment>();
  experiment.hiderModel = &Models("HiderModel", {"SkinHiderBase", "SkinNinja", "SkinRobot"});
  experiment.petModel = &Models("PetModel", {"PetCat", "PetDog"});
  experiment.ResetSkin();
  experiment.ResetPet();

  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 1");
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevelToShow), 1);
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), 0);
  // The base skin is the exception among the skins: it ends at 1, owned or not before, while the
  // others end at 0. The pets have no such exception in these checks; PetCat goes from -1 to 0.
  EXPECT_EQ(StoredPrefs::Read(Keys::ItemOwnership("SkinHiderBase")), 1);
  EXPECT_EQ(StoredPrefs::Read(Keys::ItemOwnership("SkinNinja")), 0);
  EXPECT_EQ(StoredPrefs::Read(Keys::ItemOwnership("SkinRobot")), 0);
  EXPECT_EQ(StoredPrefs::Read(Keys::ItemOwnership("PetCat")), 0);
  // PetDog was not written above, so its key exists only if the reset stored something for it. Has
  // is asked because a read could not tell a stored 0 from a missing key.
  EXPECT_TRUE(StoredPrefs::Has(Keys::ItemOwnership("PetDog")));
}

TEST_F(DebugControlsTest, TheSkinAndPetResetsPlayTheButtonSound) {
  engine::Input::SetDevShortcuts(true);
  engine::GameObject& sounds = world().CreateGameObject("SFXManager");
  // The manager stays off until its list is filled, so that it starts up with the entry in place.
  // The test does not set sfxSource itself, yet uses it after the switch-on. The reference to the
  // entry holds only as long as nothing more is added to the list.
  sounds.SetActive(false);
  SoundEffect& button = sounds.AddComponent<SFXManager>().sfxList.emplace_back();
  button.sfxName = button.sfxClip = "KLV_SFXButtonTrue";
  sounds.SetActive(true);
  ButtonExperiment& experiment = world().CreateGameObject("Debug").AddComponent<ButtonExperiment>();
  for (void (ButtonExperiment::*reset)() : {&ButtonExperiment::ResetSkin, &ButtonExperiment::ResetPet}) {
    // Without the stop, the sound started by the first reset could still be playing and make the
    // check on the second one pass.
    button.sfxSource->Stop();
    (experiment.*reset)();
    EXPECT_TRUE(button.sfxSource->isPlaying());
  }
}

TEST_F(DebugControlsTest, InNormalPlayTheyChangeNothing) {
  StoredPrefs::Write(Keys::CurrentLevel, "LEVEL 9");
  StoredPrefs::Write(Keys::CurrentGoldCollected, 480);
  engine::LogCapture log;
  engine::GameObject& panel = world().CreateGameObject("Debug");
  panel.AddComponent<ExperimentButton>().ResetLevelOnPlayerRefs();
  panel.AddComponent<ButtonResetGold>().ResetGoldCollected();
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentLevel), "LEVEL 9");
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected), 480);
  EXPECT_TRUE(log.Contains("acts only with --dev", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game
