// Deferred and immediate destruction, delays on scaled time, and handles that read as null.
#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"
#include "recorder.h"

namespace {

using coretest::Recorder;
using coretest::TakeJournal;
using engine::GameObject;
using engine::Ref;
using engine::World;
using Events = std::vector<std::string>;

// One frame of a 60 Hz game, about 0.0167 s. The delays and step counts below are chosen against
// this length.
constexpr float kFrame = 1.f / 60.f;

// The journal is shared by all Recorders, so each phase begins with TakeJournal, which drops what
// earlier code left in it. The first Step runs unarmed to get the Start callbacks out of the way,
// so the second one records nothing but a plain frame plus the destruction.
TEST(Destroy, TakesEffectAtTheEndOfTheFrameDisablingThenDestroying) {
  TakeJournal();
  World world;
  auto& killer = world.CreateGameObject("killer").AddComponent<Recorder>();
  auto& victim = world.CreateGameObject("victim");
  victim.AddComponent<Recorder>();
  world.CreateGameObject("child", &victim.transform()).AddComponent<Recorder>();
  Ref<GameObject> victimRef(&victim);
  // Holds the Destroy call back until the second Step. The callback dereferences victimRef, which
  // is valid there because no further Step runs after the object has gone.
  bool armed = false;
  bool aliveInLateUpdate = false;
  killer.onUpdate = [&](Recorder&) {
    if (armed) world.Destroy(*victimRef);
  };
  // Update of the same frame has already asked for the destruction by now, so a live handle here
  // shows that the request waits for the frame to end.
  killer.onLateUpdate = [&](Recorder&) { aliveInLateUpdate = static_cast<bool>(victimRef); };
  world.Step(kFrame);
  armed = true;
  TakeJournal();
  world.Step(kFrame);
  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(victimRef);
  // The victim and its child still get Update and LateUpdate after the request. The two passes
  // that follow run in opposite directions: OnDisable goes from parent to child, OnDestroy from
  // child to parent, so a parent's OnDestroy runs after its child's.
  EXPECT_EQ(TakeJournal(),
            (Events{"killer.Update", "victim.Update", "child.Update", "killer.LateUpdate",
                    "victim.LateUpdate", "child.LateUpdate", "victim.OnDisable", "child.OnDisable",
                    "child.OnDestroy", "victim.OnDestroy"}));
  // The killer remains; the victim took its child with it.
  EXPECT_EQ(world.objects().size(), 1u);
}

struct DelayCase {
  float delay;
  float timeScale;
  int expectedFrame;  // the frame at whose end the object goes; 0: not within 10 frames
};

class DelayedDestroy : public ::testing::TestWithParam<DelayCase> {};

// At scale 1 a frame adds about 0.0167 s, so a delay of 0.04 s is unmet after two frames (0.033)
// and met after three (0.05). At scale 0.5 four frames give 0.033 and the fifth gives 0.042. A
// delay of exactly one frame goes at the end of frame 1, so reaching the due time is enough. With
// scale 0 the clock stands still and the object stays, while a negative delay acts like none.
TEST_P(DelayedDestroy, GoesAtTheFirstFrameEndPastTheDelayOnScaledTime) {
  const DelayCase c = GetParam();
  World world;
  world.time().timeScale = c.timeScale;
  auto& object = world.CreateGameObject("doomed");
  Ref<GameObject> ref(&object);
  world.Destroy(object, c.delay);
  // Zero means the object is still there, the same convention as expectedFrame, so one comparison
  // covers both outcomes. The loop ends at the first frame that finds the handle null.
  int goneAt = 0;
  for (int frame = 1; frame <= 10 && !goneAt; ++frame) {
    world.Step(kFrame);
    if (!ref) goneAt = frame;
  }
  EXPECT_EQ(goneAt, c.expectedFrame) << "delay " << c.delay << " scale " << c.timeScale;
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedDestroy,
                         ::testing::Values(DelayCase{0.f, 1.f, 1}, DelayCase{kFrame, 1.f, 1},
                                           DelayCase{0.04f, 1.f, 3}, DelayCase{0.04f, 0.5f, 5},
                                           DelayCase{0.01f, 0.f, 0}, DelayCase{-1.f, 1.f, 1}));

// A component marked for destruction still lives through its whole first frame: the journal shows
// Start, Update and LateUpdate before OnDisable and OnDestroy. The object and its other component
// are unaffected.
TEST(Destroy, OfAComponentRemovesOnlyItAtTheFrameEnd) {
  TakeJournal();
  World world;
  auto& object = world.CreateGameObject("o");
  auto& probe = object.AddComponent<Recorder>();
  auto& quiet = object.AddComponent<coretest::Quiet>();
  Ref<Recorder> probeRef(&probe);
  world.Destroy(probe);
  // The component can still be looked up between the Destroy call and the end of the frame.
  EXPECT_EQ(object.GetComponent<Recorder>(), &probe);
  world.Step(kFrame);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(object.GetComponent<coretest::Quiet>(), &quiet);
  EXPECT_EQ(TakeJournal(), (Events{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.LateUpdate",
                                   "o.OnDisable", "o.OnDestroy"}));
}

// No Step is taken here: the callbacks have run and the handles read null by the time
// DestroyImmediate returns. The handles cover a game object, its child, a transform and a
// component, since destroying the parent must reach each of these.
TEST(DestroyImmediate, RunsAtOnceAndNullsEveryHandleBelow) {
  TakeJournal();
  World world;
  auto& parent = world.CreateGameObject("parent");
  auto& child = world.CreateGameObject("child", &parent.transform());
  Ref<Recorder> probe(&child.AddComponent<Recorder>());
  Ref<GameObject> parentRef(&parent), childRef(&child);
  Ref<engine::Transform> childTransform(&child.transform());
  // Drops the Awake and OnEnable entries of the setup.
  TakeJournal();
  world.DestroyImmediate(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childTransform);
  EXPECT_FALSE(probe);
  EXPECT_EQ(TakeJournal(), (Events{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_TRUE(world.objects().empty());
}

// SetActive(false) has already run OnDisable, and that entry is taken out of the journal before
// the destruction. A second OnDisable would therefore show up beside OnDestroy.
TEST(DestroyImmediate, OfAnInactiveObjectDestroysWithoutDisabling) {
  TakeJournal();
  World world;
  auto& object = world.CreateGameObject("o");
  object.AddComponent<Recorder>();
  object.SetActive(false);
  TakeJournal();
  world.DestroyImmediate(object);
  EXPECT_EQ(TakeJournal(), (Events{"o.OnDestroy"}));
}

// The object is switched off before the component is added, so Awake does not run. OnDestroy is
// the counterpart of Awake and is left out with it. The journal is not cleared after the setup, so
// its being empty proves both.
TEST(DestroyImmediate, NeverAwokenComponentsGetNoOnDestroy) {
  TakeJournal();
  World world;
  auto& object = world.CreateGameObject("o");
  object.SetActive(false);
  object.AddComponent<Recorder>();
  world.DestroyImmediate(object);
  EXPECT_TRUE(TakeJournal().empty());
}

// An object cannot exist without its transform, so the request is logged as an error and changes
// nothing. The capture has to be in place before the call to see the message.
TEST(DestroyImmediate, RefusesALoneTransform) {
  World world;
  auto& object = world.CreateGameObject("o");
  engine::LogCapture log;
  world.DestroyImmediate(object.transform());
  EXPECT_TRUE(log.Contains("Transform cannot be destroyed", engine::LogLevel::Error));
  EXPECT_FALSE(object.destroyed());
  EXPECT_EQ(&object.transform().gameObject(), &object);
}

TEST(Handles, StayNullWhenTheSlotIsReused) {
  World world;
  auto& first = world.CreateGameObject("first");
  Ref<GameObject> stale(&first);
  world.DestroyImmediate(first);
  // Allocate enough to reuse the freed slot whatever the table's free order.
  std::vector<Ref<GameObject>> fresh;
  for (int i = 0; i < 8; ++i) fresh.emplace_back(&world.CreateGameObject("fresh"));
  // The new objects may occupy the old slot, yet the old handle must not start pointing at one of
  // them. Both ways of testing for null are checked.
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale, nullptr);
  for (auto& ref : fresh) EXPECT_TRUE(ref);
}

// The handle is declared outside the inner scope so that it is read after the world's destructor
// has run. It must report null at that point without relying on the world that filled it.
TEST(Handles, OutliveTheirWorld) {
  Ref<GameObject> ref;
  {
    World world;
    ref = &world.CreateGameObject("o");
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

// The timer is due after 0.5 s, which is 30 frames, and the routine ticks each frame. The 60 steps
// after the destruction cover a full second, so either one would have written to the journal had
// it survived.
TEST(Destroy, StopsTheObjectsTimersAndRoutines) {
  TakeJournal();
  World world;
  auto& probe = world.CreateGameObject("o").AddComponent<Recorder>();
  probe.Invoke("Ping", 0.5f);
  probe.StartCoroutine(probe.Repeat(engine::WaitForNextFrame, "tick"));
  world.Destroy(probe.gameObject());
  world.Step(kFrame);  // the routine still ticks in the frame of the Destroy call
  TakeJournal();
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(world.scheduler().runningCount(), 0);
}

// The callback hangs a new child on an object whose destruction is already under way. An empty
// world afterwards shows that the late child was destroyed too and not left behind with a dead
// parent.
TEST(Destroy, AnythingAttachedByOnDestroyGoesToo) {
  World world;
  auto& object = world.CreateGameObject("o");
  object.AddComponent<Recorder>().onDestroy = [&world](Recorder& p) {
    world.CreateGameObject("late", &p.transform());
  };
  world.DestroyImmediate(object);
  EXPECT_TRUE(world.objects().empty());
}

// The second request is due after 1 s, long after the first has been carried out. The 70 further
// frames last about 1.17 s, so its due time passes with the object already gone, and nothing may
// happen then.
TEST(Destroy, TwiceInOneFrameIsHarmless) {
  TakeJournal();
  World world;
  auto& object = world.CreateGameObject("o");
  object.AddComponent<Recorder>();
  world.Destroy(object);
  world.Destroy(object, 1.f);
  world.Step(kFrame);
  const Events events = TakeJournal();
  EXPECT_EQ(std::count(events.begin(), events.end(), "o.OnDestroy"), 1);
  for (int i = 0; i < 70; ++i) world.Step(kFrame);
  EXPECT_TRUE(world.objects().empty());
}

}  // namespace

namespace {

// Destroys itself, or its object, at once or at the frame's end, from its own Awake.
class SelfDestroyingOnAwake : public engine::Component {
 public:
  enum class What { Component, ComponentAtOnce, Object, ObjectAtOnce };
  explicit SelfDestroyingOnAwake(What what) : what_(what) {}
  // Runs inside AddComponent when the host is active, so the two immediate cases destroy the
  // component before the caller has received its reference.
  void Awake() override {
    World& world = World::current();
    switch (what_) {
      case What::Component: world.Destroy(*this); break;
      case What::ComponentAtOnce: world.DestroyImmediate(*this); break;
      case What::Object: world.Destroy(gameObject()); break;
      case What::ObjectAtOnce: world.DestroyImmediate(gameObject()); break;
    }
  }
  // Read through the returned reference after Awake, so that the test touches the component's
  // memory.
  int value = 7;

 private:
  What what_;
};

struct AwakeDestroyCase {
  const char* name;
  SelfDestroyingOnAwake::What what;
  bool goneAtOnce;  // the handle reads null as AddComponent returns
  // Whether the host itself is gone after one Step; destroying the component alone leaves it in
  // place.
  bool objectGone;
};

class AddComponentDestroyedByAwake : public ::testing::TestWithParam<AwakeDestroyCase> {};

// The caller of AddComponent never holds freed memory: the reference it gets stays readable for
// the rest of the frame, and a handle made from it reads as gone once the destruction happened.
TEST_P(AddComponentDestroyedByAwake, LeavesAReadableReferenceAndAHandleThatReadsGone) {
  const AwakeDestroyCase& c = GetParam();
  World world;
  GameObject& object = world.CreateGameObject("host");
  Ref<GameObject> objectRef(&object);
  auto& added = object.AddComponent<SelfDestroyingOnAwake>(c.what);
  Ref<SelfDestroyingOnAwake> ref(&added);
  EXPECT_EQ(added.value, 7);  // under AddressSanitizer, a freed component would fail here
  EXPECT_EQ(!ref, c.goneAtOnce);
  // Carries out the deferred requests. From here on the test looks at the handles alone, because
  // the plain reference is good for no longer than the frame.
  world.Step(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(!objectRef, c.objectGone);
}

// The deferred cases keep the handle alive until the Step, while the immediate ones null it at
// once. The name becomes part of the test's name, so it must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Awake, AddComponentDestroyedByAwake,
    ::testing::Values(
        AwakeDestroyCase{"DestroyComponent", SelfDestroyingOnAwake::What::Component, false, false},
        AwakeDestroyCase{"DestroyComponentAtOnce", SelfDestroyingOnAwake::What::ComponentAtOnce,
                         true, false},
        AwakeDestroyCase{"DestroyObject", SelfDestroyingOnAwake::What::Object, false, true},
        AwakeDestroyCase{"DestroyObjectAtOnce", SelfDestroyingOnAwake::What::ObjectAtOnce, true,
                         true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
