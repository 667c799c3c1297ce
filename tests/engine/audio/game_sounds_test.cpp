// The shipped recipes: every sound the game plays by name exists and sounds like something.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/validators.h"

namespace {

// Empty when the recipes do not load (the first test then says why).
const engine::ClipLibrary& Shipped() {
  static const engine::ClipLibraryLoad load = engine::LoadClipLibrary(HIDEAWAY_ASSET_DIR);
  // Both objects are static, so the returned reference stays valid for the whole run whichever one
  // it refers to.
  static const engine::ClipLibrary empty;
  return load.library ? *load.library : empty;
}

TEST(GameSounds, TheShippedRecipesLoadCleanly) {
  // Loads separately from Shipped(), which hands out only the library and drops the problem list
  // that this test needs to print.
  const engine::ClipLibraryLoad load = engine::LoadClipLibrary(HIDEAWAY_ASSET_DIR, "audio", false);
  for (const std::string& problem : load.problems) ADD_FAILURE() << problem;
  ASSERT_NE(load.library, nullptr);
}

TEST(GameSounds, EveryNamedSoundExistsIsAudibleAndFitsItsUse) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  // Each row gives the shortest and longest length in seconds, both inclusive. Themes must last at
  // least 6 seconds, while button clicks must stay within 0.3.
  const Case cases[] = {
      {"KLV_ThemeGeneral", 6.0, 30.0},
      {"KLV_ThemeInGame", 6.0, 30.0},
      {"KLV_ThemeBackroom", 6.0, 30.0},
      {"KLV_SFXButtonTrue", 0.02, 0.3},
      {"KLV_SFXBuff", 0.1, 1.5},
      {"KLV_SFXJump", 0.05, 0.6},
      {"KLV_SFXCaught", 0.1, 2.0},
      {"KLV_SFXPuddle", 0.1, 1.5},
      {"KLV_SFXCollectCoin", 0.05, 0.8},
      {"KLV_SFXHitSeeker", 0.05, 1.0},
      {"KLV_SFXTeleport", 0.1, 1.5},
      {"KLV_SFXWin", 0.3, 3.0},
      {"KLV_SFXLose", 0.3, 3.0},
      {"KLV_SFXBuySkin", 0.1, 1.5},
      {"KLV_SFXReward", 0.1, 2.0},
      {"KLV_SFXWheelSpin", 1.0, 6.0},
      {"KLV_SFXBackroomOffer", 0.2, 3.0},
      {"KLV_SFXBackroomSpectre", 0.3, 3.0},
      {"KLV_SFXBackroomGO", 0.2, 3.0},
      // The panel framework's template sounds that have no game name of their own.
      {"UI_Click", 0.02, 0.3},
      {"UI_OpenPopup", 0.05, 0.5},
      {"SFX_BoxBreak", 0.1, 1.0},
      {"SFX_Slide", 0.2, 1.5},
      {"SFX_GroundCrack", 0.2, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = Shipped().Find(c.name);
    // A missing clip ends the test here, because the measurements below read through the pointer;
    // later rows are then not checked.
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    // Squares are summed in double because a long theme adds a great many small values, and a
    // float total would start to lose them.
    double energy = 0.0;
    float peak = 0.f;
    for (float s : clip->samples) {
      energy += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(s));
    }
    // This is the root mean square, so a short click in a mostly silent clip does not pass on its
    // peak alone. A clip with no frames gives 0/0, which is not a number and fails the comparison.
    EXPECT_GT(std::sqrt(energy / clip->frames()), 0.02) << "too quiet to hear";
    // The ceiling leaves a little room below full scale and equals the peak that the synthesizer
    // test expects for overloud chords.
    EXPECT_LE(peak, 0.95f);
  }
}

TEST(GameSounds, MusicLoopsWithoutAJumpAtTheSeam) {
  for (const char* name : {"KLV_ThemeGeneral", "KLV_ThemeInGame", "KLV_ThemeBackroom"}) {
    SCOPED_TRACE(name);
    auto clip = Shipped().Find(name);
    ASSERT_NE(clip, nullptr);
    // When a loop wraps, the last sample is followed by the first, so their difference is the jump
    // heard at the seam.
    const float seam = std::abs(clip->samples.back() - clip->samples.front());
    float largestStep = 0.f;
    for (size_t i = 1; i < clip->samples.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
    }
    // The seam may be as large as the biggest step the music already makes between neighbouring
    // samples. If that is 0.3, a seam of 0.2 passes and one of 0.5 would be heard as a click and
    // fails.
    EXPECT_LE(seam, largestStep + 1e-6f);
  }
}

TEST(GameSounds, AMissingFolderOrBrokenFileIsReported) {
  // A missing folder is reported as one problem with a null library instead of being thrown.
  const auto missing = engine::LoadClipLibrary(HIDEAWAY_TEST_DIR, "no-such-folder");
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_EQ(missing.library, nullptr);
  EXPECT_NE(missing.problems[0].find("no-such-folder: no such folder"), std::string::npos);

  const auto broken = engine::LoadClipLibrary(
      std::filesystem::path(HIDEAWAY_TEST_DIR) / "engine/audio", "bad_recipes");
  // One bad file is enough to withhold the library, even though b_first.json has no problem
  // listed.
  EXPECT_EQ(broken.library, nullptr);
  ASSERT_EQ(broken.problems.size(), 3u) << broken.problems[0];
  // The indexes rely on problems arriving in file name order: a, then c, then d. The duplicate is
  // blamed on the later file, and the message names the one that defined the clip first.
  EXPECT_NE(broken.problems[0].find("bad_recipes/a_broken.json: [json.exception.parse_error"),
            std::string::npos);
  EXPECT_EQ(broken.problems[1],
            "bad_recipes/c_twice.json: Beep: already defined in bad_recipes/b_first.json");
  // A number beyond a double is a problem of its file, not a crash.
  EXPECT_NE(broken.problems[2].find("bad_recipes/d_huge_number.json: [json.exception.out_of_range"),
            std::string::npos);
}

}  // namespace

namespace {

TEST(GameSounds, AWorldPlaysTheShippedSoundsWithoutBeingToldWhereTheyAre) {
  // No clips are set on this world, so the name must be found in the shipped folder by default.
  engine::World world;
  auto& source = world.CreateGameObject("SFXManager").AddComponent<engine::AudioSource>();
  source.PlayOneShot("KLV_SFXCollectCoin");
  EXPECT_EQ(engine::AudioSystem::Of(world).silentDevice()->StartCount("KLV_SFXCollectCoin"), 1);
  // Addresses are compared, not contents: the world must use the same library object that the
  // shared loader returns, rather than synthesize its own copy.
  EXPECT_EQ(&engine::AudioSystem::Of(world).LoadClips(),
            engine::SharedClipLibrary(HIDEAWAY_ASSET_DIR).get())
      << "the shipped library is made once and shared";
}

TEST(GameSounds, TheDataValidatorChecksRecipeFiles) {
  const engine::DataCheck* check = engine::Validators::Find("audio/effects.json");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE((*check)("audio/effects.json").empty());
  EXPECT_EQ((*check)("audio/missing.json"),
            std::vector<std::string>{"audio/missing.json: cannot be opened"});
  // A file with another extension gets a message of its own rather than a complaint about its
  // contents.
  EXPECT_EQ((*check)("audio/notes.txt"),
            std::vector<std::string>{"audio/notes.txt: only .json recipe files belong in audio/"});
}

}  // namespace
