// The controllers in data/anim: they load, have the states and parameters the game plays, and
// every state of a character poses the rig visibly differently from every other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/validators.h"

namespace {

// The load happens on the first call and is kept for the whole test process, so the tests here
// share one library and one problem list instead of reading the folder again each time.
const engine::ControllerLibraryLoad& Shipped() {
  static const engine::ControllerLibraryLoad load =
      engine::LoadControllerLibrary(HIDEAWAY_ASSET_DIR);
  return load;
}

TEST(ShippedControllers, LoadCleanlyWithTheStatesAndParametersTheGameUses) {
  // Problems are reported one by one without stopping, so a single run lists them together. The
  // null check after them is fatal because the lookups further down dereference the library.
  for (const std::string& problem : Shipped().problems) ADD_FAILURE() << problem;
  ASSERT_NE(Shipped().library, nullptr);
  struct Case {
    const char* controller;
    std::vector<const char*> states;
    std::vector<const char*> triggers;
  };
  // Names are compared exactly as written. A row with an empty trigger list checks only that its
  // controller and states exist.
  const Case cases[] = {
      {"hider",
       {"Idle", "Run", "IdlePrison", "Victory", "Jump", "Punch", "Panic"},
       {"idleToRun", "runToVictory", "idleToVictory"}},
      {"seeker", {"Idle", "CatchPlayer", "CatchOther"}, {}},
      {"pet",
       {"Idle", "Move", "Victory"},
       {"idleToMoving", "movingToIdle", "movingToVictory", "idleToVictory", "victoryToIdle",
        "victoryToMoving", "ohImWrong", "didPlayerWin"}},
      {"specter", {"Move"}, {}},
      {"jump_pad", {"PumpUp"}, {}},
      {"countdown_text", {"TextFadeOut"}, {}},
      {"collapsing_floor", {"Shake"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    auto controller = Shipped().library->Find(c.controller);
    // This has to be fatal: the next lines read layers[0] through the pointer. States are looked
    // up in layer 0 only, and index 0 is a valid hit, which is why the checks ask for at least 0.
    ASSERT_NE(controller, nullptr);
    for (const char* state : c.states)
      EXPECT_GE(controller->layers[0].FindState(state), 0) << state;
    for (const char* trigger : c.triggers)
      EXPECT_GE(controller->FindTrigger(trigger), 0) << trigger;
  }
  // In the hider, "Victory" is the name of a state and also of a float parameter. Signature()
  // below sets that float to pick which victory is posed.
  EXPECT_GE(Shipped().library->Find("hider")->FindFloat("Victory"), 0);
}

// A model built to the rig convention, posed at a few moments of each state.
class StatePoses : public ::testing::Test {
 protected:
  // Body and both legs hang from the root, while the head and arms hang from Body. Signature()
  // reads local transforms, so a moving body does not count again in the parts it carries.
  StatePoses() {
    engine::AnimationSystem::Of(world).SetControllers(Shipped().library);
    auto& root = world.CreateGameObject("Model");
    // Each part is also appended to parts, and that order fixes the layout of a signature. The
    // pointers refer to transforms that belong to the world.
    auto part = [&](const char* name, engine::Transform& parent, engine::Vector3 at) {
      auto& t = world.CreateGameObject(name, &parent).transform();
      t.SetLocalPosition(at);
      parts.push_back(&t);
      return &t;
    };
    parts.push_back(&root.transform());
    engine::Transform* body = part("Body", root.transform(), {0, 0.9f, 0});
    part("Head", *body, {0, 0.6f, 0});
    part("ArmL", *body, {-0.4f, 0.3f, 0});
    part("ArmR", *body, {0.4f, 0.3f, 0});
    part("LegL", root.transform(), {-0.15f, 0.5f, 0});
    part("LegR", root.transform(), {0.15f, 0.5f, 0});
    animator = &root.AddComponent<engine::Animator>();
    animator->speed = 0.f;  // hold each sampled moment exactly
  }

  // Flattens a state into numbers that can be compared index by index: 5 moments x 7 parts x 4
  // vectors x 3 components gives 420 floats. The length is the same for every state because the
  // moments and parts are fixed.
  std::vector<float> Signature(const char* controller, const char* state, float variant) {
    animator->controller = controller;
    // A controller without this float skips the call, so variant has no effect on it. Setting it
    // before Play means that the first sampled moment already uses the wanted variant.
    if (animator->runtimeController()->FindFloat("Victory") >= 0) {
      animator->SetFloat("Victory", variant);
    }
    std::vector<float> signature;
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      animator->Play(state, 0, t);
      // The transforms are read only after a step, so the animator has had its turn to write the
      // pose. With speed 0 the step does not move the state past t.
      world.Step(1.f / 60.f);
      for (engine::Transform* p : parts) {
        const engine::Vector3 position = p->localPosition(), scale = p->localScale();
        // Rotation is recorded as two turned axes rather than as quaternion components. A
        // quaternion and its negation are the same rotation but differ in every nonzero component,
        // which would look like a difference between equal poses.
        const engine::Vector3 up = p->localRotation() * engine::Vector3(0, 1, 0);
        const engine::Vector3 forward = p->localRotation() * engine::Vector3(0, 0, 1);
        for (const engine::Vector3& v : {position, scale, up, forward}) {
          signature.insert(signature.end(), {v.x, v.y, v.z});
        }
      }
    }
    return signature;
  }

  engine::World world;
  std::vector<engine::Transform*> parts;
  engine::Animator* animator = nullptr;
};

TEST_F(StatePoses, EveryStateOfACharacterReadsDifferently) {
  struct Pose {
    const char* controller;
    const char* state;
    float variant;
  };
  // Poses are compared only within one family, so a pet may look like a hider. The four hider
  // victories differ only in variant and must still be distinct from each other; the specter is
  // held against the seeker's states.
  const std::vector<std::vector<Pose>> families = {
      {{"hider", "Idle", 0},
       {"hider", "Run", 0},
       {"hider", "IdlePrison", 0},
       {"hider", "Victory", 0},
       {"hider", "Victory", 1},
       {"hider", "Victory", 2},
       {"hider", "Victory", 3},
       {"hider", "Jump", 0},
       {"hider", "Punch", 0},
       {"hider", "Panic", 0}},
      {{"seeker", "Idle", 0},
       {"seeker", "CatchPlayer", 0},
       {"seeker", "CatchOther", 0},
       {"specter", "Move", 0}},
      {{"pet", "Idle", 0}, {"pet", "Move", 0}, {"pet", "Victory", 0}},
  };
  for (const auto& family : families) {
    std::vector<std::vector<float>> signatures;
    for (const Pose& pose : family)
      signatures.push_back(Signature(pose.controller, pose.state, pose.variant));
    for (size_t a = 0; a < family.size(); ++a) {
      // Starting at a + 1 visits each pair once and keeps a pose from being compared with itself.
      // Ten hider poses make 45 pairs.
      for (size_t b = a + 1; b < family.size(); ++b) {
        float difference = 0.f;
        for (size_t i = 0; i < signatures[a].size(); ++i) {
          // The largest single difference counts, not the sum, so many tiny deviations cannot add
          // up to a pass. One part turned by 9 degrees about x moves the z of its up axis by sin 9
          // = 0.156, just over the 0.15 limit.
          difference = std::max(difference, std::abs(signatures[a][i] - signatures[b][i]));
        }
        EXPECT_GT(difference, 0.15f) << family[a].state << " " << family[a].variant << " vs "
                                     << family[b].state << " " << family[b].variant;
      }
    }
  }
}

}  // namespace

namespace {

// No SetControllers call is made here, unlike in the fixture above, so the name must resolve
// through what the world finds by itself.
TEST(ShippedControllers, AWorldFindsThemWithoutBeingToldWhereTheyAre) {
  engine::World world;
  auto& animator = world.CreateGameObject("SeekerModel").AddComponent<engine::Animator>();
  animator.controller = "seeker";
  // The state is queried with no step in between, so the target has to count as current as soon as
  // the cross-fade is requested, before the 0.2 blend has run.
  animator.CrossFade("CatchPlayer", 0.2f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("CatchPlayer"));
}

TEST(ShippedControllers, TheDataValidatorChecksControllerFiles) {
  const engine::DataCheck* check = engine::Validators::Find("anim/hider.json");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE((*check)("anim/hider.json").empty());
  // A file that cannot be opened comes back as one problem string that starts with the path passed
  // in. The whole list is compared, so a second message would fail too.
  EXPECT_EQ((*check)("anim/missing.json"),
            std::vector<std::string>{"anim/missing.json: cannot be opened"});
}

}  // namespace
