// The window sample scene played headless: scripted clicks on its buttons play a sound through
// the silent device, cross-fade a character's animator and replay the panel's entrance, and the
// gamepad walks the marker; the executable plays the same script without a complaint.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "program_run.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/math/euler.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"

namespace {

using testing::HasSubstr;

const std::string kScene = std::string(HIDEAWAY_ASSET_DIR) + "/samples/showcase.json";
const std::string kScript = std::string(HIDEAWAY_ASSET_DIR) + "/samples/input/showcase.txt";
constexpr float kPanelScale = 0.75f;  // the widget panel's size in the scene

// Loads the sample scene into a world of its own and keeps pointers to the objects the tests
// watch. The world owns those objects, so the pointers hold only as long as the scene stays
// loaded.
class Showcase : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is set before the scene is loaded, so that files are looked up in the right
    // folder.
    engine::Assets::SetRoot(HIDEAWAY_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneFileNow(kScene, &error)) << error;
    player = engine::GameObject::Find("/Characters/Player")->GetComponent<engine::Animator>();
    panel = engine::GameObject::Find("/Canvas/Widgets");
    marker = engine::GameObject::Find("/Marker");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(marker, nullptr);
    // The silent device makes no sound but counts how often each clip was started, which is what
    // the tests read.
    speaker = engine::AudioSystem::Of(world).silentDevice();
    ASSERT_NE(speaker, nullptr);
  }

  // Steps until `frame` (Time.frameCount) has run.
  void RunThrough(int frame) {
    while (world.time().frameCount < frame) world.Step(1.f / 60.f);
  }
  // One axis is enough here, as the tests compare only the overall size of the panel.
  float PanelScale() const { return panel->transform().localScale().x; }
  float PanelAlpha() const { return panel->GetComponent<engine::CanvasGroup>()->alpha; }
  std::string PlayerState() const { return player->GetCurrentAnimatorStateInfo(0).name; }

  engine::World world;
  engine::Animator* player = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* marker = nullptr;
  engine::SilentAudioDevice* speaker = nullptr;
};

// Walks through the script in order. The frame numbers below follow the timing of the clicks in
// the script file, so changing one means changing the other.
TEST_F(Showcase, ScriptedClicksPlayTheSoundCrossFadeTheCharacterAndReplayThePanel) {
  std::string error;
  ASSERT_TRUE(engine::LoadScriptFile(kScript, error)) << error;

  // Stops just before the first click, which gives the state that the later checks are compared
  // with.
  RunThrough(29);
  EXPECT_EQ(speaker->StartCount("KLV_ThemeGeneral"), 1) << "the music starts with the scene";
  EXPECT_EQ(speaker->StartCount("KLV_SFXCollectCoin"), 0);
  EXPECT_EQ(PlayerState(), "Idle");
  EXPECT_FLOAT_EQ(PanelScale(), kPanelScale) << "the entrance on enable is over";
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);

  RunThrough(32);  // pressed in frame 30, released (clicked) in 31
  EXPECT_EQ(speaker->StartCount("KLV_SFXCollectCoin"), 1);
  EXPECT_EQ(PlayerState(), "Idle") << "the sound button touches nothing else";

  // The animator already reports Run as its current state while the pose is still fading from
  // Idle.
  RunThrough(62);
  EXPECT_EQ(PlayerState(), "Run");
  EXPECT_TRUE(player->IsInTransition(0)) << "a cross-fade, not a cut";
  // A fifth of two seconds is 0.4 seconds, or 24 frames, so a fade that is under way at frame 62
  // is over by frame 86 at the latest.
  RunThrough(88);  // the fade lasts a fifth of Idle's two seconds
  EXPECT_FALSE(player->IsInTransition(0));

  // Looks at the panel shortly after its click, while scale and alpha are still near their
  // starting values. A later frame could miss the replay altogether.
  RunThrough(92);
  EXPECT_LT(PanelScale(), kPanelScale) << "the replay starts small";
  EXPECT_LT(PanelAlpha(), 0.5f) << "and nearly clear";
  RunThrough(130);
  EXPECT_FLOAT_EQ(PanelScale(), kPanelScale);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);

  // The last click changes the character again, and the coin sound must still have been started
  // just once in the whole script.
  RunThrough(142);
  EXPECT_EQ(PlayerState(), "Victory");
  EXPECT_EQ(speaker->StartCount("KLV_SFXCollectCoin"), 1) << "one click, one sound";
}

TEST_F(Showcase, TheGamepadWalksTheMarkerWithinItsSquareFacingWhereItGoes) {
  const engine::Vector3 start = marker->transform().position();
  // A single event is enough: the axis keeps its value until another event changes it, so the
  // marker walks on through all the frames below.
  engine::Input::QueueEvent(engine::GamepadAxisEvent{engine::GamepadAxis::LeftX, -1.f});
  RunThrough(31);  // the stick shows from the first frame: 30 frames of walking at 4 units a second
  // 30 frames are half a second, and at 4 units a second that makes 2 units. The tolerance of 0.15
  // allows for about two frames of walking, at 0.067 units each.
  EXPECT_NEAR(marker->transform().position().x, start.x - 2.f, 0.15f);
  EXPECT_FLOAT_EQ(marker->transform().position().z, start.z);
  // Turning the forward vector (0, 0, 1) by the marker's rotation gives the direction it faces,
  // here -1 along x.
  const engine::Vector3 facing = marker->transform().rotation() * engine::Vector3(0, 0, 1);
  EXPECT_NEAR(facing.x, -1.f, 1e-4f);

  // The 8 units to the edge take 120 frames, so by frame 400 the marker has been pushing against
  // it for a long time.
  RunThrough(400);
  EXPECT_FLOAT_EQ(marker->transform().position().x, start.x - 8.f) << "it stops at the edge of its range";

  // Without this event the stick would still count as held. Position and facing must both stay as
  // they were.
  engine::Input::QueueEvent(engine::GamepadAxisEvent{engine::GamepadAxis::LeftX, 0.f});
  RunThrough(410);
  EXPECT_FLOAT_EQ(marker->transform().position().x, start.x - 8.f) << "a released stick stops it";
  EXPECT_NEAR((marker->transform().rotation() * engine::Vector3(0, 0, 1)).x, -1.f, 1e-4f)
      << "still facing its last way";
}

// Switching the panel off must put back its full size and alpha at once. If it kept the half-grown
// size, the next entrance could take that for its resting size.
TEST_F(Showcase, APanelSwitchedOffMidEntranceComesBackFromTheStart) {
  RunThrough(5);
  // Makes sure the entrance is really under way at frame 5, as the checks below would otherwise
  // prove nothing.
  ASSERT_LT(PanelScale(), kPanelScale);
  panel->SetActive(false);
  EXPECT_FLOAT_EQ(PanelScale(), kPanelScale) << "left at rest, not halfway";
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);
  panel->SetActive(true);
  // The limit is 0.75 * 0.7 = 0.525, checked before any further frame has run, so the start values
  // must be applied on activation.
  EXPECT_LT(PanelScale(), kPanelScale * 0.7f) << "the entrance plays again from small";
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
}

// Runs the scene and script in the real program for 180 frames, past the last frame that the
// scripted test above looks at. Warnings count as failures here too.
TEST(ShowcaseRun, TheExecutablePlaysTheScriptWithoutComplaint) {
  const e2e::ProgramRun run =
      e2e::RunGame({"--headless", "--frames", "180", "--scene", kScene, "--input", kScript});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, testing::Not(HasSubstr("[error]")));
  EXPECT_THAT(run.output, testing::Not(HasSubstr("[warning]")));
}

}  // namespace
