/*
 * Drives an animator on a small model frame by frame and reads back its state and the positions of
 * the parts. Two controllers are parsed from text and handed to the world's animation system,
 * where the animator finds them by name. Each test then asks for states, fades or triggers, steps
 * the world at 60 frames a second and compares the result with values that can be worked out by
 * hand. Log lines are collected along the way, so that refused requests can be checked too.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"

namespace {

using engine::Vector3;

// All the frame counts below rest on this step: 60 frames are one second, and 6 frames a tenth of
// one.
constexpr float kFrame = 1.f / 60.f;

// Constant poses make the blend easy to read: "Up" lifts the body by 1, "Wave" by 3.
constexpr const char* kController = R"({
  "floats": {"Victory": 0}, "triggers": ["idleToUp", "toSpin"], "default": "Idle",
  "states": {
    "Idle": {"length": 1, "pose": {"Body": {"position": {"offset": [0, 0, 0]}}}},
    "Up": {"length": 0.5, "pose": {"Body": {"position": {"offset": [0, 1, 0]}}}},
    "Wave": {"length": 2, "loop": false, "pose": {"Body": {"position": {"ramp": [0, 3, 0]}}}},
    "Spin": {"length": 2, "pose": {"Root": {"rotation": {"ramp": [0, 360, 0]}}}},
    "Dance": {"length": 1, "blend": "Victory",
              "poses": [{"ArmL": {"rotation": {"offset": [0, 0, -90]}}},
                        {"ArmL": {"rotation": {"offset": [0, 0, 90]}}}]}},
  "transitions": [
    {"from": "Idle", "trigger": "idleToUp", "to": "Up"},
    {"from": "Wave", "exitTime": 1, "to": "Idle", "duration": 0.5},
    {"from": "Any", "trigger": "toSpin", "to": "Spin"}]})";

// Moves only ArmL, while Up in the first controller moves only Body. After a switch, a Body that
// is still lifted must therefore be left over from the old controller.
constexpr const char* kOther = R"({"default": "Rest", "states": {
  "Rest": {"length": 3, "pose": {"ArmL": {"position": {"offset": [0, 0, 1]}}}}}})";

// Builds the model, the controllers and the log capture anew for each test, so no state or log
// line carries over.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    auto library = std::make_shared<engine::ControllerLibrary>();
    std::vector<std::string> problems;
    library->Add(engine::ParseAnimatorController(nlohmann::json::parse(kController), "hero",
                                                 "anim/hero.json", problems));
    library->Add(engine::ParseAnimatorController(nlohmann::json::parse(kOther), "other",
                                                 "anim/other.json", problems));
    // An ASSERT returns from the function it is in and cannot be used in a constructor, so this
    // only records the failure.
    EXPECT_TRUE(problems.empty());
    engine::AnimationSystem::Of(world).SetControllers(library);
    // The sink is global and holds a pointer to this fixture. The destructor has to remove it, or
    // later log lines would be written into a destroyed object.
    engine::log::SetSink(
        [this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });

    // The child names must match the part names in the controller text, as that is how a pose
    // finds its transforms. The part called Root is the animator's own object.
    auto& root = world.CreateGameObject("HiderModel");
    body = &world.CreateGameObject("Body", &root.transform()).transform();
    arm = &world.CreateGameObject("ArmL", &body->transform()).transform();
    // These positions are the rest pose. Poses are added to it, so an offset of 1 puts Body at a
    // height of 1.9.
    body->SetLocalPosition(Vector3(0, 0.9f, 0));
    arm->SetLocalPosition(Vector3(-0.4f, 0.3f, 0));
    model = &root.transform();
    animator = &root.AddComponent<engine::Animator>();
    animator->controller = "hero";
  }
  ~AnimatorTest() override { engine::log::SetSink(nullptr); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Takes the rest height of 0.9 away again, so the tests can compare with the offsets in the
  // controller text.
  float BodyLift() const { return body->localPosition().y - 0.9f; }
  engine::AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }

  engine::World world;
  std::vector<std::string> logged;
  engine::Transform* model = nullptr;
  engine::Transform* body = nullptr;
  engine::Transform* arm = nullptr;
  engine::Animator* animator = nullptr;
};

// Normalized time counts in lengths of the state. Idle lasts one second, so 30 frames give 0.5,
// and 30 more at double speed add 1.0. The speed changes how fast time runs but not the reported
// length.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndCountsNormalizedTime) {
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_FALSE(Info().IsName("Up"));
  EXPECT_FLOAT_EQ(Info().length, 1.f);
  Frames(30);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
  animator->speed = 2.f;
  Frames(30);
  EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-4f);  // loops keep counting
  EXPECT_FLOAT_EQ(Info().length, 1.f);
  // At speed 0 the time stands still but is not reset.
  animator->speed = 0.f;
  Frames(30);
  EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeSwitchesAtOnceAndBlendsThePoseOverTheTransition) {
  Frames(1);
  // The fade is given as a share of the state being left, so it lasts 0.2 seconds or 12 frames.
  // Measured against Up, which is half as long, it would be over after 6.
  animator->CrossFade("Up", 0.2f);  // 0.2 of Idle's second
  EXPECT_TRUE(Info().IsName("Up")) << "the request takes effect at once";
  EXPECT_FLOAT_EQ(Info().length, 0.5f);
  EXPECT_TRUE(animator->IsInTransition(0));
  Frames(6);  // half of the 0.2 s fade
  // Halfway through, the body is half of the way from Idle's 0 to Up's 1.
  EXPECT_NEAR(BodyLift(), 0.5f, 1e-3f);
  Frames(6);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_NEAR(BodyLift(), 1.f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeRestartsTheTargetStateEvenWhenItIsPlaying) {
  animator->CrossFade("Up", 0.f);
  // 21 frames are 0.35 seconds, which is 0.7 of Up's half second.
  Frames(21);
  EXPECT_NEAR(Info().normalizedTime, 0.7f, 1e-3f);
  animator->CrossFade("Up", 0.2f);
  EXPECT_TRUE(Info().IsName("Up"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.f);
  // The last argument is the normalized time to start from, the one before it the layer.
  animator->CrossFade("Up", 0.2f, 0, 0.5f);
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.5f);
  // With -1 no layer is named, and Idle is still found. Play cuts at once, so the fade that was
  // running must be gone as well.
  animator->Play("Idle", -1, 0.25f);
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
}

// A trigger stays set until a transition uses it or it is reset. It must not be dropped merely
// because the current state has no use for it.
TEST_F(AnimatorTest, TriggersFireTheirTransitionOnlyFromTheGivenStateAndWaitUntilThen) {
  animator->Play("Up");
  animator->SetTrigger("idleToUp");
  Frames(5);
  EXPECT_TRUE(Info().IsName("Up"));
  animator->Play("Idle");
  Frames(1);  // the trigger was still set: it fires now and is used up
  EXPECT_TRUE(Info().IsName("Up"));
  // Back in Idle with nothing set: if the trigger had survived its first use, Up would be entered
  // again here.
  animator->Play("Idle");
  Frames(5);
  EXPECT_TRUE(Info().IsName("Idle"));

  animator->SetTrigger("idleToUp");
  animator->ResetTrigger("idleToUp");
  Frames(1);
  EXPECT_TRUE(Info().IsName("Idle"));

  animator->SetTrigger("toSpin");  // from any state
  Frames(1);
  EXPECT_TRUE(Info().IsName("Spin"));
  animator->SetTrigger("toSpin");  // not into itself
  Frames(1);
  // The first frame entered Spin at time 0 and the second moved it on by one sixtieth of its two
  // seconds, which is 1/120. A restart would have put it back to 0.
  EXPECT_NEAR(Info().normalizedTime, 1.f / 120.f, 1e-4f);
}

// Wave rises evenly to 3 over two seconds and does not loop, so after 60 frames it stands at 1.5.
// Frame 119 is the last one before its exit time.
TEST_F(AnimatorTest, AOneShotStateHoldsItsEndAndLeavesAtItsExitTime) {
  animator->Play("Wave");
  Frames(60);
  EXPECT_NEAR(BodyLift(), 1.5f, 1e-3f);
  Frames(59);
  EXPECT_TRUE(Info().IsName("Wave"));
  Frames(1);  // two seconds: the exit time; fades to Idle over half of Wave's length
  EXPECT_TRUE(Info().IsName("Idle"));
  // The fade has only just begun, so the pose is still the end of Wave although Idle is already
  // the current state.
  EXPECT_NEAR(BodyLift(), 3.f, 1e-3f);
  // The fade lasts half of Wave's two seconds, or 60 frames. After 30 of them, half of 3 and half
  // of 0 give 1.5.
  Frames(30);
  EXPECT_NEAR(BodyLift(), 1.5f, 1e-2f);  // the leaving pose holds at its end while it fades
  Frames(30);
  EXPECT_NEAR(BodyLift(), 0.f, 1e-4f);
}

TEST_F(AnimatorTest, TheFloatParameterBlendsBetweenPoses) {
  struct Case {
    float value;
    float armZ;
  };
  // The two poses sit at 0 and 1, as the state gives no thresholds. A value of 0.25 leads to -90 +
  // 0.25 * 180 = -45. The value 7 lies beyond the last pose and gives that pose, yet GetFloat
  // still returns 7.
  for (const Case& c : {Case{0.f, -90.f}, Case{1.f, 90.f}, Case{0.25f, -45.f}, Case{7.f, 90.f}}) {
    SCOPED_TRACE(c.value);
    animator->SetFloat("Victory", c.value);
    EXPECT_FLOAT_EQ(animator->GetFloat("Victory"), c.value);
    animator->Play("Dance");
    Frames(1);
    const Vector3 offset = engine::math::ToEuler(arm->localRotation());
    // The same turn can be read back as -90 or as 270 degrees. The remainder by 360 makes the two
    // count as equal.
    EXPECT_NEAR(std::remainder(offset.z - c.armZ, 360.f), 0.f, 0.01f);
  }
}

TEST_F(AnimatorTest, RampsTurnTheRootAndPartsKeepTheirRestPose) {
  model->SetLocalRotation(engine::math::Euler(0, 10, 0));
  // Rebind takes the turned model as the new rest pose. The spin then starts from 10 degrees, and
  // a quarter turn ends at 100.
  animator->Rebind();
  animator->Play("Spin");
  Frames(30);  // a quarter of the two-second turn
  EXPECT_NEAR(engine::math::ToEuler(model->localRotation()).y, 100.f, 0.05f);
  EXPECT_NEAR(body->localPosition().y, 0.9f, 1e-5f);
  EXPECT_EQ(arm->localPosition(), Vector3(-0.4f, 0.3f, 0));
}

TEST_F(AnimatorTest, SwitchingTheControllerStartsItAfreshAndRestoresTheOldParts) {
  animator->Play("Up");
  Frames(2);
  ASSERT_NEAR(BodyLift(), 1.f, 1e-4f);
  // No frame is stepped before the next two checks: the new default state must be reported and the
  // old lift removed without one.
  animator->controller = "other";
  EXPECT_TRUE(Info().IsName("Rest"));
  EXPECT_NEAR(BodyLift(), 0.f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(arm->localPosition().z, 1.f, 1e-5f);
  EXPECT_NEAR(BodyLift(), 0.f, 1e-5f);
  // Going back starts in Idle, not in the Up that was playing before, and the arm must lose its
  // offset.
  animator->controller = "hero";
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_NEAR(arm->localPosition().z, 0.f, 1e-5f);
}

TEST_F(AnimatorTest, DisabledItHoldsStillAndReturnsToRestThenStartsOver) {
  animator->Play("Up");
  Frames(3);
  // Disabling puts the parts back at once, and the frames that follow must not lift them again.
  animator->SetEnabled(false);
  EXPECT_NEAR(BodyLift(), 0.f, 1e-5f);
  Frames(10);
  EXPECT_NEAR(BodyLift(), 0.f, 1e-5f);
  animator->SetEnabled(true);
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.f);
  // An inactive object takes its animator out of the system's count, just as if it had been
  // removed from the work of each frame.
  animator->gameObject().SetActive(false);
  EXPECT_EQ(engine::AnimationSystem::Of(world).animatorCount(), 0);
}

TEST_F(AnimatorTest, AStillPoseLeavesThePartsUntouched) {
  animator->Play("Up");
  Frames(2);
  // Cleared after the pose has been written, so the flag can only come back through another write
  // during the next three frames.
  body->hasChanged = false;
  Frames(3);
  EXPECT_FALSE(body->hasChanged) << "a constant pose is written once";
  // Wave changes with time, so its first frame must write again. This shows that the check above
  // did not pass because writing had stopped for good.
  animator->Play("Wave");
  Frames(1);
  EXPECT_TRUE(body->hasChanged);
}

// Calls the methods by name with a single string, as scene data would. CrossFade gets no duration
// here, and the transition check shows that it still fades instead of cutting.
TEST_F(AnimatorTest, DataCanCrossFadeAndFireTriggersByName) {
  ASSERT_TRUE(engine::CallMethod(*animator, "CrossFade", std::string("Up")));
  EXPECT_TRUE(Info().IsName("Up"));
  EXPECT_TRUE(animator->IsInTransition(0));
  animator->Play("Idle");
  ASSERT_TRUE(engine::CallMethod(*animator, "SetTrigger", std::string("idleToUp")));
  Frames(1);
  EXPECT_TRUE(Info().IsName("Up"));
}

// Names with typing mistakes and layers that do not exist must each log a line and leave Idle
// running undisturbed: 6 frames still give a normalized time of 0.1.
TEST_F(AnimatorTest, BadRequestsAreLoggedAndChangeNothing) {
  Frames(6);
  animator->CrossFade("Jum", 0.2f);
  animator->Play("Idle", 3);
  animator->SetFloat("Victroy", 1.f);
  animator->SetTrigger("idleToRn");
  // Asking for an unknown layer also logs a line, the fifth, and gives back an info with an empty
  // name.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(5).name, "");
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_NEAR(Info().normalizedTime, 0.1f, 1e-4f);
  // Stops on a wrong count, because the lines below read the entries by index.
  ASSERT_EQ(logged.size(), 5u);
  EXPECT_NE(logged[0].find("no state \"Jum\" in layer 0"), std::string::npos);
  EXPECT_NE(logged[1].find("Play: no layer 3"), std::string::npos);
  EXPECT_NE(logged[2].find("no float parameter \"Victroy\""), std::string::npos);
  EXPECT_NE(logged[3].find("no trigger \"idleToRn\""), std::string::npos);

  animator->controller = "missing";
  // Two frames and the query after them all meet the missing controller, yet the log must grow by
  // only one line.
  Frames(2);
  EXPECT_EQ(Info().name, "");
  EXPECT_NE(logged[5].find("no animation controller named \"missing\""), std::string::npos);
  EXPECT_EQ(logged.size(), 6u) << "a missing controller is reported once";
}

// This model has a Body but no ArmL. Its Body rests at height 0, so the lift of 1 is also its
// final height.
TEST_F(AnimatorTest, AModelWithoutAPartIsWarnedAboutAndTheRestStillMoves) {
  auto& other = world.CreateGameObject("Pet");
  auto& petBody = world.CreateGameObject("Body", &other.transform()).transform();
  auto& petAnimator = other.AddComponent<engine::Animator>();
  petAnimator.controller = "hero";
  petAnimator.Play("Up");
  Frames(1);
  EXPECT_NEAR(petBody.localPosition().y, 1.f, 1e-5f);
  ASSERT_FALSE(logged.empty());
  // The warning comes although Up does not move ArmL: another state of the same controller does.
  EXPECT_NE(logged.back().find("the model has no part \"ArmL\""), std::string::npos);
}

}  // namespace
