// Instantiate: a deep copy with field values, references inside the tree pointed at the copies,
// callbacks at once when active, and the pose rules.
#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/math/vector_math.h"
#include "recorder.h"

namespace {

using coretest::Recorder;
using coretest::TakeJournal;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::World;
using Events = std::vector<std::string>;

// template ── eye ── pupil, plus an object outside the tree that the template refers to.
class InstantiateTree : public ::testing::Test {
 protected:
  // Fills the template with one example of each kind of reference the copy has to deal with: to an
  // object, a component and a transform, inside a list, inside a nested struct and inside an
  // event's stored call. Some point into the tree and some at the outside object.
  InstantiateTree()
      : outside(world.CreateGameObject("outside")),
        original(world.CreateGameObject("template")),
        eye(world.CreateGameObject("eye", &original.transform())),
        pupil(world.CreateGameObject("pupil", &eye.transform())) {
    original.tag = "Enemy";
    original.layer = 8;
    eye.layer = 3;
    Recorder& root = original.AddComponent<Recorder>();
    Recorder& eyeProbe = eye.AddComponent<Recorder>();
    root.value = 7;
    root.label = "seven";
    root.target = &eye;
    root.peer = &eyeProbe;
    // One entry lies inside the tree and one outside, so a copy must decide for each element and
    // not for the list as a whole.
    root.transforms = {&pupil.transform(), &outside.transform()};
    // The nested reference points at the template's own root, which the copy must turn into a
    // reference to itself.
    root.settings = {4, &original};
    root.onPing.persistentCalls.push_back({&eyeProbe, "Pong", {}});
    eyeProbe.target = &outside;
    eyeProbe.value = 3;
    // Throws away the callbacks of the setup, so the tests see just those of the copy.
    TakeJournal();
  }

  // Must stay ahead of the references below: members are initialised in the order of declaration,
  // and each reference is bound to an object that this world creates.
  World world;
  GameObject& outside;
  GameObject& original;
  GameObject& eye;
  GameObject& pupil;
};

// The suffix "(Clone)" is added to the root's name and not to those of its descendants. The values
// 7 and 3 differ, so a mix-up between the two Recorders would be noticed.
TEST_F(InstantiateTree, CopiesTheTreeWithItsFieldValues) {
  GameObject& copy = world.Instantiate(original);
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& copyEye = copy.transform().GetChild(0)->gameObject();
  ASSERT_EQ(copyEye.transform().childCount(), 1);
  EXPECT_EQ(copy.name, "template(Clone)");
  EXPECT_EQ(copyEye.name, "eye");
  EXPECT_EQ(copyEye.transform().GetChild(0)->gameObject().name, "pupil");
  EXPECT_EQ(copy.tag, "Enemy");
  EXPECT_EQ(copy.layer, 8);
  EXPECT_EQ(copyEye.layer, 3);
  const Recorder& probe = *copy.GetComponent<Recorder>();
  EXPECT_NE(&probe, original.GetComponent<Recorder>());
  EXPECT_EQ(probe.value, 7);
  EXPECT_EQ(probe.label, "seven");
  EXPECT_EQ(probe.settings.level, 4);
  EXPECT_EQ(copyEye.GetComponent<Recorder>()->value, 3);
  // Without a parent argument the copy is a root.
  EXPECT_EQ(copy.transform().parent(), nullptr);
}

// A reference to something inside the template must lead to its counterpart in the copy; if it
// still led to the template, changing the copy would change the original. References to the
// outside object have no counterpart and stay as they are.
TEST_F(InstantiateTree, PointsInternalReferencesAtTheCopiesAndKeepsOutsideOnes) {
  GameObject& copy = world.Instantiate(original);
  GameObject& copyEye = copy.transform().GetChild(0)->gameObject();
  GameObject& copyPupil = copyEye.transform().GetChild(0)->gameObject();
  const Recorder& probe = *copy.GetComponent<Recorder>();
  EXPECT_EQ(probe.target.get(), &copyEye);
  EXPECT_EQ(probe.peer.get(), copyEye.GetComponent<Recorder>());
  ASSERT_EQ(probe.transforms.size(), 2u);
  EXPECT_EQ(probe.transforms[0].get(), &copyPupil.transform());
  EXPECT_EQ(probe.transforms[1].get(), &outside.transform());
  EXPECT_EQ(probe.settings.object.get(), &copy);
  ASSERT_EQ(probe.onPing.persistentCalls.size(), 1u);
  EXPECT_EQ(probe.onPing.persistentCalls[0].target.get(), copyEye.GetComponent<Recorder>());
  EXPECT_EQ(copyEye.GetComponent<Recorder>()->target.get(), &outside);
  // The original is untouched.
  const Recorder& source = *original.GetComponent<Recorder>();
  EXPECT_EQ(source.target.get(), &eye);
  EXPECT_EQ(source.settings.object.get(), &original);
}

// There is no Step here, so the callbacks have run before Instantiate returned. The root gets both
// Awake and OnEnable before its child gets Awake; pupil has no Recorder and leaves no entry.
TEST_F(InstantiateTree, WakesAnActiveCopyAtOnceDepthFirst) {
  world.Instantiate(original);
  EXPECT_EQ(TakeJournal(), (Events{"template(Clone).Awake", "template(Clone).OnEnable", "eye.Awake",
                                   "eye.OnEnable"}));
}

// The copy takes over the root's inactive flag, so its Awake is put off until the first
// activation, which then runs the same sequence as for an active copy.
TEST_F(InstantiateTree, AnInactiveOriginalGivesASleepingCopy) {
  original.SetActive(false);
  // Switching the original off has recorded its own OnDisable calls, which do not belong to the
  // copy.
  TakeJournal();
  GameObject& copy = world.Instantiate(original);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(TakeJournal().empty());
  copy.SetActive(true);
  EXPECT_EQ(TakeJournal(), (Events{"template(Clone).Awake", "template(Clone).OnEnable", "eye.Awake",
                                   "eye.OnEnable"}));
}

// The flag is copied per object: the root wakes at once while the Recorder on its inactive child
// stays silent.
TEST_F(InstantiateTree, AnInactiveChildStaysInactive) {
  eye.SetActive(false);
  TakeJournal();
  GameObject& copy = world.Instantiate(original);
  EXPECT_FALSE(copy.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(TakeJournal(), (Events{"template(Clone).Awake", "template(Clone).OnEnable"}));
}

// A component's own enabled flag is copied as well, apart from the active flag of its object.
TEST_F(InstantiateTree, ADisabledComponentIsCopiedDisabled) {
  original.GetComponent<Recorder>()->SetEnabled(false);
  GameObject& copy = world.Instantiate(original);
  EXPECT_FALSE(copy.GetComponent<Recorder>()->enabled());
}

struct PoseCase {
  const char* what;
  bool underParent;
  bool givenPose;
  Vector3 expectedPosition;
};

class InstantiatePose : public ::testing::TestWithParam<PoseCase> {};

// The original's world position is (10, 0, 0) + (1, 0, 0) = (11, 0, 0), which a copy without a
// parent keeps. Under newParent its local (1, 0, 0) is reused, giving (1, 5, 0). A pose passed in
// is taken as world space, so (0, 0, 3) comes out with or without the parent.
TEST_P(InstantiatePose, FollowsTheOverloadsRules) {
  const PoseCase& c = GetParam();
  World world;
  // The original sits at local (1, 0, 0) under a holder at (10, 0, 0).
  auto& holder = world.CreateGameObject("holder");
  holder.transform().SetPosition({10, 0, 0});
  auto& original = world.CreateGameObject("original", &holder.transform());
  original.transform().SetLocalPosition({1, 0, 0});
  // Placed on a different axis from the holder, so each rule leads to a position that cannot be
  // mistaken for another.
  auto& newParent = world.CreateGameObject("newParent");
  newParent.transform().SetPosition({0, 5, 0});
  Transform* parent = c.underParent ? &newParent.transform() : nullptr;
  GameObject& copy = c.givenPose ? world.Instantiate(original, Vector3(0, 0, 3),
                                                     engine::math::Euler(0, 90, 0), parent)
                                 : world.Instantiate(original, parent);
  EXPECT_TRUE(engine::math::Approximately(copy.transform().position(), c.expectedPosition))
      << c.what;
  EXPECT_EQ(copy.transform().parent(), parent) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstantiatePose,
    ::testing::Values(
        PoseCase{"no parent: the original's world pose", false, false, {11, 0, 0}},
        PoseCase{"under a parent: the original's local pose", true, false, {1, 5, 0}},
        PoseCase{"a given pose is a world pose", false, true, {0, 0, 3}},
        PoseCase{"a given pose under a parent is still a world pose", true, true, {0, 0, 3}}));

// Defined here without any registration, which gives the engine nothing to copy it with.
class Unregistered : public engine::Component {};

// A component that cannot be copied is logged and left out, and the copy goes on: the Recorder
// added after it still arrives with its value.
TEST(Instantiate, ReportsAComponentItCannotCopy) {
  World world;
  auto& original = world.CreateGameObject("original");
  original.AddComponent<Unregistered>();
  original.AddComponent<Recorder>().value = 5;
  engine::LogCapture log;
  GameObject& copy = world.Instantiate(original);
  EXPECT_TRUE(log.Contains("cannot be copied", engine::LogLevel::Error));
  EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Recorder>()->value, 5);
}

// The original stays in the scene that was active when it was made. The copy follows the scene
// that is active at the time of the call.
TEST(Instantiate, GoesIntoTheActiveScene) {
  World world;
  auto& original = world.CreateGameObject("original");
  engine::Scene& other = world.CreateScene("Gameplay", 1);
  world.SetActiveScene(other);
  EXPECT_EQ(world.Instantiate(original).scene(), &other);
}

}  // namespace
