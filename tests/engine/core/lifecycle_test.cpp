// Activation order, Awake once, Start timing, the frame order of Update and LateUpdate, and
// callbacks that pull the ground from under the world.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "recorder.h"

namespace {

using coretest::Recorder;
using coretest::TakeJournal;
using engine::GameObject;
using engine::Ref;
using engine::World;
using Events = std::vector<std::string>;

// root ─┬─ a ── a1
//       └─ b          each with a Recorder; built asleep (root inactive), so nothing ran yet.
struct Tree {
  // Members are initialized in declaration order, and the comma expression in the initializer of a
  // switches root off before a, a1 and b are created. The recorders added in the body therefore
  // join a sleeping tree and receive no Awake yet. Moving SetActive into the body after the loop
  // would wake them all during construction.
  explicit Tree(World& world)
      : root(world.CreateGameObject("root")),
        a((root.SetActive(false), world.CreateGameObject("a", &root.transform()))),
        a1(world.CreateGameObject("a1", &a.transform())),
        b(world.CreateGameObject("b", &root.transform())) {
    for (GameObject* o : {&root, &a, &a1, &b}) probes.push_back(&o->AddComponent<Recorder>());
    TakeJournal();
  }
  // The result is dereferenced unchecked, which holds for the four tree objects because the
  // constructor gives each of them a Recorder.
  Recorder& probe(GameObject& o) { return *o.GetComponent<Recorder>(); }
  GameObject& root;
  GameObject& a;
  GameObject& a1;
  GameObject& b;
  std::vector<Recorder*> probes;
};

// One scenario: before brings the sleeping tree to its starting state and may be null, then act is
// the step under test. The whole journal of act is compared, so a surplus callback fails a case
// just as a missing one does.
struct ActivationCase {
  const char* what;
  std::function<void(World&, Tree&)> before;  // not journaled
  std::function<void(World&, Tree&)> act;
  Events expected;
};

class Activation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(Activation, RunsCallbacksInOrder) {
  const ActivationCase& c = GetParam();
  World world;
  Tree tree(world);
  if (c.before) c.before(world, tree);
  // Drops whatever the preparation journaled, so that only the callbacks of act are compared.
  TakeJournal();
  c.act(world, tree);
  EXPECT_EQ(TakeJournal(), c.expected) << c.what;
}

// Serves some cases as the preparation and others as the act itself.
const auto activateRoot = [](World&, Tree& t) { t.root.SetActive(true); };

INSTANTIATE_TEST_SUITE_P(
    Cases, Activation,
    ::testing::Values(
        ActivationCase{"activation wakes and enables depth first, in sibling order",
                       nullptr,
                       activateRoot,
                       {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake",
                        "a1.OnEnable", "b.Awake", "b.OnEnable"}},
        ActivationCase{"an inactive child keeps its subtree asleep",
                       [](World&, Tree& t) { t.a.SetActive(false); },
                       activateRoot,
                       {"root.Awake", "root.OnEnable", "b.Awake", "b.OnEnable"}},
        ActivationCase{"deactivation disables depth first",
                       activateRoot,
                       [](World&, Tree& t) { t.root.SetActive(false); },
                       {"root.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable"}},
        ActivationCase{"off and on in one step: the disable step, then the enable step, and "
                       "Awake only once",
                       activateRoot,
                       [](World&, Tree& t) {
                         // SetActive works at once rather than at the end of a frame, so the two
                         // calls do not cancel out: the whole tree is disabled and then enabled
                         // again. Nothing wakes a second time, because every recorder woke during
                         // the preparation.
                         t.root.SetActive(false);
                         t.root.SetActive(true);
                       },
                       {"root.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable",
                        "root.OnEnable", "a.OnEnable", "a1.OnEnable", "b.OnEnable"}},
        ActivationCase{"a disabled component still wakes, but is not enabled",
                       [](World&, Tree& t) { t.probe(t.a).SetEnabled(false); },
                       activateRoot,
                       {"root.Awake", "root.OnEnable", "a.Awake", "a1.Awake", "a1.OnEnable",
                        "b.Awake", "b.OnEnable"}},
        ActivationCase{"enabling a woken component runs OnEnable alone",
                       [](World&, Tree& t) {
                         // Disabling comes first, so waking the tree runs Awake on this recorder
                         // but leaves its OnEnable for the act.
                         t.probe(t.a).SetEnabled(false);
                         t.root.SetActive(true);
                       },
                       [](World&, Tree& t) { t.probe(t.a).SetEnabled(true); },
                       {"a.OnEnable"}},
        ActivationCase{"SetActive on an object is no-op while its parent is asleep",
                       [](World&, Tree& t) { t.a.SetActive(false); },
                       [](World&, Tree& t) { t.a.SetActive(true); },
                       {}},
        ActivationCase{"a component added to an active object wakes at once",
                       activateRoot,
                       [](World&, Tree& t) { t.b.AddComponent<Recorder>(); },
                       {"b.Awake", "b.OnEnable"}},
        ActivationCase{"an object created under a sleeping parent waits for it",
                       nullptr,
                       [](World& w, Tree& t) {
                         // The parent b is still asleep here, so adding the recorder runs nothing.
                         // Once root wakes, the walk reaches this object last, as the child of the
                         // last sibling.
                         w.CreateGameObject("late", &t.b.transform()).AddComponent<Recorder>();
                         t.root.SetActive(true);
                       },
                       {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake",
                        "a1.OnEnable", "b.Awake", "b.OnEnable", "late.Awake", "late.OnEnable"}},
        ActivationCase{"moving an active object under a sleeping one disables it",
                       [](World&, Tree& t) {
                         // Leaves b awake and its sibling a asleep. Reparenting b under a then
                         // changes b's state in the hierarchy although nobody calls SetActive on b
                         // itself.
                         t.root.SetActive(true);
                         t.a.SetActive(false);
                       },
                       [](World&, Tree& t) { t.b.transform().SetParent(&t.a.transform()); },
                       {"b.OnDisable"}},
        ActivationCase{"an OnEnable that switches its own object off stops the activation there",
                       [](World&, Tree& t) {
                         // The hook runs in the middle of the activation walk, so the walk has to
                         // look at the object again after each callback. Since a is off by then,
                         // its child a1 gets neither Awake nor OnEnable, while the sibling b is
                         // still reached.
                         t.probe(t.a).onEnable = [](Recorder& p) {
                           p.gameObject().SetActive(false);
                         };
                       },
                       activateRoot,
                       {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a.OnDisable",
                        "b.Awake", "b.OnEnable"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Runs frames, writing "frame N" into the journal before each.
void Frames(World& world, int count) {
  for (int i = 0; i < count; ++i) {
    // The count goes up inside Step, so the frame about to run is the current count plus one: a
    // new world stands at 0 and its first frame is written as "frame 1".
    coretest::Journal().push_back("frame " + std::to_string(world.time().frameCount + 1));
    world.Step(1.f / 60.f);
  }
}

TEST(StartTiming, RunsOnceBeforeTheFirstUpdateOfTheNextFrame) {
  World world;
  auto& x = world.CreateGameObject("x").AddComponent<Recorder>();
  auto& y = world.CreateGameObject("y").AddComponent<Recorder>();
  // By now y has already had Awake, OnEnable and OnDisable; the TakeJournal below discards them
  // along with those of x.
  y.SetEnabled(false);
  // x enables y during its first Update: y starts in the frame after.
  x.onUpdate = [&](Recorder&) { y.SetEnabled(true); };
  TakeJournal();
  Frames(world, 3);
  // In frame 1 the starts are over when y is enabled, so y gets neither Update nor LateUpdate in
  // that frame, as it has not started. Frame 2 opens with y.Start, ahead of x.Update. The hook
  // calls SetEnabled(true) again in later frames, but y is enabled already, so no further OnEnable
  // appears.
  EXPECT_EQ(TakeJournal(),
            (Events{"frame 1", "x.Start", "x.Update", "y.OnEnable", "x.LateUpdate", "frame 2",
                    "y.Start", "x.Update", "y.Update", "x.LateUpdate", "y.LateUpdate", "frame 3",
                    "x.Update", "y.Update", "x.LateUpdate", "y.LateUpdate"}));
}

TEST(StartTiming, AllStartsOfAFrameComeBeforeItsUpdates) {
  World world;
  world.CreateGameObject("x").AddComponent<Recorder>();
  world.CreateGameObject("y").AddComponent<Recorder>();
  TakeJournal();
  Frames(world, 1);
  // Starts form a pass of their own. If each component were started just before its own Update,
  // x.Update would come before y.Start.
  EXPECT_EQ(TakeJournal(), (Events{"frame 1", "x.Start", "y.Start", "x.Update", "y.Update",
                                   "x.LateUpdate", "y.LateUpdate"}));
}

TEST(StartTiming, WaitsWhileDisabledAndNeverRepeats) {
  // The journal outlives a single test. It is emptied before the world is built because this test,
  // unlike its neighbours, also expects the Awake and OnEnable of the setup.
  TakeJournal();
  World world;
  auto& x = world.CreateGameObject("x").AddComponent<Recorder>();
  x.SetEnabled(false);  // enabled and disabled before any frame: no Start yet
  Frames(world, 1);
  x.SetEnabled(true);
  Frames(world, 1);
  // Start has run in frame 2, so going off and on again brings OnDisable and OnEnable, but frame 3
  // begins straight with Update.
  x.gameObject().SetActive(false);
  x.gameObject().SetActive(true);
  Frames(world, 1);
  EXPECT_EQ(TakeJournal(), (Events{"x.Awake", "x.OnEnable", "x.OnDisable", "frame 1", "x.OnEnable",
                                   "frame 2", "x.Start", "x.Update", "x.LateUpdate", "x.OnDisable",
                                   "x.OnEnable", "frame 3", "x.Update", "x.LateUpdate"}));
}

TEST(UpdateOrder, FollowsTheHierarchyNotCreation) {
  World world;
  auto& root = world.CreateGameObject("root");
  world.CreateGameObject("second", &root.transform()).AddComponent<Recorder>();
  auto& first = world.CreateGameObject("first", &root.transform());
  first.AddComponent<Recorder>();
  world.CreateGameObject("child", &first.transform()).AddComponent<Recorder>();
  // Creation order was second, first, child. After this call first leads its siblings, and child
  // follows directly behind its parent, ahead of second, because the walk goes depth first.
  first.transform().SetAsFirstSibling();
  // Uses up the Start callbacks, so the measured frame holds updates alone.
  world.Step(1.f / 60.f);
  TakeJournal();
  world.Step(1.f / 60.f);
  EXPECT_EQ(TakeJournal(), (Events{"first.Update", "child.Update", "second.Update",
                                   "first.LateUpdate", "child.LateUpdate", "second.LateUpdate"}));
}

TEST(UpdateOrder, InactiveAndDisabledComponentsAreSkipped) {
  World world;
  auto& on = world.CreateGameObject("on").AddComponent<Recorder>();
  auto& off = world.CreateGameObject("off").AddComponent<Recorder>();
  auto& disabled = world.CreateGameObject("disabled").AddComponent<Recorder>();
  // All three update once here. The five frames below reach only the first, which ends at 1 + 5 =
  // 6, while the other two stay at 1.
  world.Step(1.f / 60.f);
  off.gameObject().SetActive(false);
  disabled.SetEnabled(false);
  for (int i = 0; i < 5; ++i) world.Step(1.f / 60.f);
  EXPECT_EQ(on.updates, 6);
  EXPECT_EQ(off.updates, 1);
  EXPECT_EQ(disabled.updates, 1);
}

TEST(CallbackSafety, AwakeThatDestroysItsObjectEndsTheActivation) {
  World world;
  auto& parent = world.CreateGameObject("parent");
  parent.SetActive(false);
  auto& self = world.CreateGameObject("self", &parent.transform());
  // Destroys the object while the parent's activation is still walking through its children, so
  // the walk must not touch the object, its second component or its child afterwards.
  self.AddComponent<Recorder>().onAwake = [&world](Recorder& p) {
    world.DestroyImmediate(p.gameObject());
  };
  self.AddComponent<Recorder>();  // never wakes: its object is gone first
  world.CreateGameObject("child", &self.transform()).AddComponent<Recorder>();
  world.CreateGameObject("sibling", &parent.transform()).AddComponent<Recorder>();
  // A Ref turns false once its object is destroyed, whereas the plain reference self dangles after
  // the activation and must not be used again.
  Ref<GameObject> ref(&self);
  TakeJournal();
  parent.SetActive(true);
  EXPECT_FALSE(ref);
  // There is no self.OnDisable because the object never got as far as OnEnable. OnDestroy appears
  // once although the object had two recorders: the second never woke, and neither did the child,
  // so both vanish without a callback.
  EXPECT_EQ(TakeJournal(),
            (Events{"self.Awake", "self.OnDestroy", "sibling.Awake", "sibling.OnEnable"}));
}

TEST(CallbackSafety, OnDisableThatDestroysTheParentMidDeactivation) {
  World world;
  auto& parent = world.CreateGameObject("parent");
  auto& child = world.CreateGameObject("child", &parent.transform());
  // Destroys the parent, and the child with it, from inside the child's own OnDisable, while
  // SetActive on the parent is still running.
  child.AddComponent<Recorder>().onDisable = [&world, &parent](Recorder&) {
    world.DestroyImmediate(parent);
  };
  child.AddComponent<Recorder>();
  Ref<GameObject> parentRef(&parent), childRef(&child);
  TakeJournal();
  parent.SetActive(false);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // Both recorders are disabled before either is destroyed, and neither is disabled twice,
  // although the deactivation and the destruction each have reason to do so.
  EXPECT_EQ(TakeJournal(),
            (Events{"child.OnDisable", "child.OnDisable", "child.OnDestroy", "child.OnDestroy"}));
  EXPECT_TRUE(world.objects().empty());
}

TEST(ApplicationEvents, ReachActiveEnabledComponentsOnly) {
  World world;
  world.CreateGameObject("on").AddComponent<Recorder>();
  // The recorder is added while the object is active and switched off afterwards, so it has woken
  // and been enabled once; what keeps the events away is its present state.
  world.CreateGameObject("off").AddComponent<Recorder>().gameObject().SetActive(false);
  world.CreateGameObject("disabled").AddComponent<Recorder>().SetEnabled(false);
  TakeJournal();
  world.SendApplicationPause(true);
  world.SendApplicationFocus(false);
  world.SendApplicationQuit();
  // The recorder writes a pause of true as "Pause" and a focus of false as "Blur".
  EXPECT_EQ(TakeJournal(), (Events{"on.Pause", "on.Blur", "on.Quit"}));
  // Sending the event also updates the static focus state that scripts can ask for.
  EXPECT_FALSE(engine::Application::isFocused());
}

}  // namespace
