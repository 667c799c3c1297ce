// Timers by method name and routines: on scaled time (frozen at time scale 0) or real time, every
// kind of wait, where in the frame they run, and when they stop.
#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/core/world.h"
#include "recorder.h"

namespace {

using coretest::Recorder;
using coretest::TakeJournal;
using engine::Wait;
using engine::World;
using Events = std::vector<std::string>;

// Every test here steps by this fixed amount, which makes the frame in which something falls due
// predictable.
constexpr float kFrame = 1.f / 60.f;

// Runs `frames` frames and returns the frames in which the journal received `entry`.
std::vector<int> FramesWith(World& world, int frames, const std::string& entry) {
  std::vector<int> hits;
  for (int i = 0; i < frames; ++i) {
    world.Step(kFrame);
    // Empties the journal after each frame, so a hit belongs to the frame just run. An entry
    // written twice in one frame puts that frame in the result twice.
    const Events events = TakeJournal();
    for (const auto& e : events) {
      if (e == entry) hits.push_back(world.time().frameCount);
    }
  }
  return hits;
}

// One timer setup with the frames, out of nine, in which it has to fire; an empty list means that
// it must not fire at all.
struct TimerCase {
  const char* what;
  float delay;
  float repeat;  // < 0: once
  float timeScale;
  std::vector<int> expectedFrames;
};

class Timers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(Timers, FireOnScaledTime) {
  const TimerCase& c = GetParam();
  World world;
  world.time().timeScale = c.timeScale;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  if (c.repeat < 0.f) {
    recorder.Invoke("Ping", c.delay);
  } else {
    recorder.InvokeRepeating("Ping", c.delay, c.repeat);
  }
  TakeJournal();
  // A delay of 0.04 s is not reached by frame 2, at 0.033 s, but is by frame 3, at 0.05 s. At half
  // speed a frame adds only 0.0083 s, so it takes five frames to reach 0.0417 s. The repeating
  // case falls due at 0.02, 0.07 and 0.12 s, which frames 2, 5 and 8 are the first to pass.
  EXPECT_EQ(FramesWith(world, 9, "x.Ping"), c.expectedFrames) << c.what;
}

// At 60 frames a second: frame n ends at n/60 s of unscaled time.
INSTANTIATE_TEST_SUITE_P(
    Cases, Timers,
    ::testing::Values(TimerCase{"no delay: this frame", 0.f, -1.f, 1.f, {1}},
                      TimerCase{"a delay: the first frame past it", 0.04f, -1.f, 1.f, {3}},
                      TimerCase{"half speed doubles the wait", 0.04f, -1.f, 0.5f, {5}},
                      TimerCase{"time scale 0 freezes it", 0.f, -1.f, 0.f, {1}},
                      TimerCase{"time scale 0 freezes a delay", 0.01f, -1.f, 0.f, {}},
                      TimerCase{"repeating", 0.02f, 0.05f, 1.f, {2, 5, 8}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Timers, CancelAndIsInvokingByName) {
  World world;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  recorder.Invoke("Ping", 0.1f);
  recorder.InvokeRepeating("Pong", 0.1f, 0.1f);
  EXPECT_TRUE(recorder.IsInvoking("Ping"));
  EXPECT_TRUE(recorder.IsInvoking());
  EXPECT_FALSE(recorder.IsInvoking("Echo"));
  recorder.CancelInvoke("Ping");
  EXPECT_FALSE(recorder.IsInvoking("Ping"));
  EXPECT_TRUE(recorder.IsInvoking("Pong"));
  TakeJournal();
  // Seven frames make about 0.117 s, beyond the 0.1 s at which the cancelled timer was due, so an
  // empty result shows that it is really gone.
  EXPECT_EQ(FramesWith(world, 7, "x.Ping"), std::vector<int>{});
  // Without a name it cancels everything left on the component, here the repeating Pong.
  recorder.CancelInvoke();
  EXPECT_FALSE(recorder.IsInvoking());
}

TEST(Timers, AOneShotIsNoLongerInvokingOnceFired) {
  World world;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  recorder.Invoke("Ping", 0.f);
  world.Step(kFrame);
  // A fired timer has to be removed and not merely skipped, or scripts that ask before setting a
  // new one would wait for ever.
  EXPECT_FALSE(recorder.IsInvoking("Ping"));
}

TEST(Timers, FireInTheOrderTheyFallDue) {
  World world;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  recorder.Invoke("Pong", 0.03f);
  recorder.Invoke("Ping", 0.01f);
  recorder.Invoke("Echo", 0.03f);  // ties keep the order they were set
  // This short frame gets Start out of the way and stays below the earliest delay of 0.01 s, so no
  // timer fires yet.
  world.Step(0.001f);
  TakeJournal();
  // One long frame passes all three due times at once, so the order within the frame must come
  // from the due times: Ping was set second but is due first.
  world.Step(0.1f);
  // Echo takes a text, and a call by timer supplies an empty one, hence the space at the end of
  // "x.Echo ".
  EXPECT_EQ(TakeJournal(), (Events{"x.Update", "x.Ping", "x.Pong", "x.Echo ", "x.LateUpdate"}));
}

TEST(Timers, KeepFiringWhileTheObjectIsInactiveButNotOnceDestroyed) {
  World world;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  recorder.InvokeRepeating("Ping", 0.f, kFrame);
  // Deactivation ends routines but not timers, so Ping still comes in frames 1 and 2.
  recorder.gameObject().SetActive(false);
  TakeJournal();
  EXPECT_EQ(FramesWith(world, 2, "x.Ping"), (std::vector<int>{1, 2}));
  // Destroy takes effect at the end of the next frame. Ping therefore fires once more, in frame 3,
  // and then stops.
  world.Destroy(recorder.gameObject());
  EXPECT_EQ(FramesWith(world, 3, "x.Ping"), (std::vector<int>{3}));
}

TEST(Timers, AnUnknownMethodIsAnErrorNotATimer) {
  World world;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  // Collects the error, which is the only sign of a mistyped name, as Invoke neither throws nor
  // returns anything checked here.
  engine::LogCapture log;
  recorder.Invoke("NoSuchMethod", 0.f);
  EXPECT_TRUE(log.Contains("NoSuchMethod", engine::LogLevel::Error));
  EXPECT_FALSE(recorder.IsInvoking());
}

// The wait is a function and not a finished value because the routine loops and needs a new wait,
// counted from the moment it resumed, each time round.
struct WaitCase {
  const char* what;
  std::function<Wait()> wait;
  float timeScale;
  std::vector<int> expectedFrames;
};

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, ResumeWhenDue) {
  const WaitCase& c = GetParam();
  World world;
  world.time().timeScale = c.timeScale;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  // Started before the first frame, so a routine that waits for the next frame already resumes in
  // frame 1.
  recorder.StartCoroutine(recorder.Repeat(c.wait, "tick"));
  TakeJournal();
  EXPECT_EQ(FramesWith(world, 9, "x.tick"), c.expectedFrames) << c.what;
}

// Waits of 0.04 s are counted from each resumption: from 0 to frame 3 at 0.05 s, then 0.09 s is
// passed in frame 6 and 0.14 s in frame 9. At half speed the second wait would end in frame 10,
// outside the nine. A condition that still holds after a resumption does not resume the routine
// again within the same frame, so frames 7, 8 and 9 each give one tick.
INSTANTIATE_TEST_SUITE_P(
    Cases, Waits,
    ::testing::Values(
        WaitCase{"next frame", engine::WaitForNextFrame, 1.f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        WaitCase{"seconds", [] { return engine::WaitForSeconds(0.04f); }, 1.f, {3, 6, 9}},
        WaitCase{"seconds at half speed", [] { return engine::WaitForSeconds(0.04f); }, 0.5f, {5}},
        WaitCase{"seconds frozen at time scale 0",
                 [] { return engine::WaitForSeconds(0.04f); },
                 0.f,
                 {}},
        WaitCase{"zero seconds still waits a frame",
                 [] { return engine::WaitForSeconds(0.f); },
                 0.f,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        WaitCase{"real time ignores time scale 0",
                 [] { return engine::WaitForSecondsRealtime(0.04f); },
                 0.f,
                 {3, 6, 9}},
        WaitCase{
            "until a condition",
            [] { return engine::WaitUntil([] { return engine::Time::frameCount() % 3 == 0; }); },
            1.f,
            {3, 6, 9}},
        WaitCase{"while a condition",
                 [] { return engine::WaitWhile([] { return engine::Time::frameCount() < 7; }); },
                 1.f,
                 {7, 8, 9}},
        WaitCase{"end of frame", engine::WaitForEndOfFrame, 0.f, {1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Routines, EachKindOfWorkHasItsPlaceInTheFrame) {
  World world;
  auto& x = world.CreateGameObject("x").AddComponent<Recorder>();
  auto& doomed = world.CreateGameObject("doomed").AddComponent<Recorder>();
  // Lets both recorders start, so that the journal of the next frame holds no Start.
  world.Step(kFrame);
  x.StartCoroutine(x.Repeat(engine::WaitForNextFrame, "routine"));
  x.StartCoroutine(x.Repeat(engine::WaitForEndOfFrame, "endOfFrame"));
  x.Invoke("Ping", 0.f);
  // The destruction is deferred, so the doomed object still gets its Update and LateUpdate in the
  // coming frame.
  world.Destroy(doomed.gameObject());
  TakeJournal();
  world.Step(kFrame);
  // Timers run after all updates, ordinary routines after the timers, and both before any
  // LateUpdate. Routines waiting for the end of the frame come next, and deferred destruction is
  // last, so they can still reach objects that are about to go.
  EXPECT_EQ(TakeJournal(),
            (Events{"x.Update", "doomed.Update", "x.Ping", "x.routine", "x.LateUpdate",
                    "doomed.LateUpdate", "x.endOfFrame", "doomed.OnDisable", "doomed.OnDestroy"}));
}

TEST(Routines, RunAtOnceToTheFirstWaitAndResumeNoEarlierThanNextFrame) {
  World world;
  auto& x = world.CreateGameObject("x").AddComponent<Recorder>();
  bool started = false;
  // Starts the routine from inside an Update, once only. The routine pass comes later in that same
  // frame, which is what could wrongly resume it at once.
  x.onUpdate = [&](Recorder& self) {
    if (started) return;
    started = true;
    self.StartCoroutine(self.Repeat(engine::WaitForNextFrame, "tick"));
  };
  TakeJournal();
  // Frame 1 is absent: its routine pass leaves alone a wait that began during the frame.
  EXPECT_EQ(FramesWith(world, 3, "x.tick"), (std::vector<int>{2, 3}));
}

// One way of stopping a routine, applied between frames to a routine that is already running. The
// id is passed for StopCoroutine; the other cases ignore it.
struct StopCase {
  const char* what;
  std::function<void(World&, Recorder&, engine::CoroutineId)> stop;
  bool keepsRunning;
};

class RoutineStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStops, WhenTheObjectGoesAwayNotWhenTheComponentIsDisabled) {
  const StopCase& c = GetParam();
  World world;
  auto& parent = world.CreateGameObject("parent");
  auto& recorder = world.CreateGameObject("x", &parent.transform()).AddComponent<Recorder>();
  const engine::CoroutineId id =
      recorder.StartCoroutine(recorder.Repeat(engine::WaitForNextFrame, "tick"));
  // Makes the routine resume once, so the cases stop one that is under way and not one just
  // started.
  world.Step(kFrame);
  c.stop(world, recorder, id);
  world.Step(kFrame);  // a deferred destroy lands at the end of this one
  TakeJournal();
  // The recorder may be destroyed by now, so the check relies on the journal and does not touch
  // the component.
  const bool ticked = !FramesWith(world, 3, "x.tick").empty();
  EXPECT_EQ(ticked, c.keepsRunning) << c.what;
  // Silence alone would not be enough: the scheduler must also have let go of the routine and not
  // keep it waiting.
  if (!c.keepsRunning) {
    EXPECT_EQ(world.scheduler().runningCount(), 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStops,
    ::testing::Values(
        StopCase{"object deactivated",
                 [](World&, Recorder& r, auto) { r.gameObject().SetActive(false); }, false},
        StopCase{"parent deactivated",
                 [](World&, Recorder& r, auto) {
                   // The recorder's own object keeps its active flag here; it is the state in the
                   // hierarchy that ends the routine.
                   r.transform().parent()->gameObject().SetActive(false);
                 },
                 false},
        StopCase{"deactivated and reactivated at once",
                 [](World&, Recorder& r, auto) {
                   // The routine ends at the moment of deactivation, so switching the object on
                   // again does not bring it back, even with no frame in between.
                   r.gameObject().SetActive(false);
                   r.gameObject().SetActive(true);
                 },
                 false},
        StopCase{"object destroyed", [](World& w, Recorder& r, auto) { w.Destroy(r.gameObject()); },
                 false},
        StopCase{"component destroyed", [](World& w, Recorder& r, auto) { w.Destroy(r); }, false},
        StopCase{"StopCoroutine", [](World&, Recorder& r, auto id) { r.StopCoroutine(id); }, false},
        StopCase{"StopAllCoroutines", [](World&, Recorder& r, auto) { r.StopAllCoroutines(); },
                 false},
        StopCase{"component disabled", [](World&, Recorder& r, auto) { r.SetEnabled(false); },
                 true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Routines, CannotStartOnAnInactiveObject) {
  World world;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  recorder.gameObject().SetActive(false);
  engine::LogCapture log;
  // An id of 0 means that nothing was started. The routine object has been made by then, so the
  // count below checks that the refused one is not kept.
  EXPECT_EQ(recorder.StartCoroutine(recorder.Repeat(engine::WaitForNextFrame, "tick")), 0u);
  EXPECT_TRUE(log.Contains("inactive", engine::LogLevel::Error));
  EXPECT_EQ(world.scheduler().runningCount(), 0);
}

// Finishes in the third frame after it is started, unlike Repeat, which never ends. The owner is
// held by reference and must outlive the routine.
engine::Routine Inner(Recorder& owner) {
  for (int i = 0; i < 3; ++i) co_await engine::WaitForNextFrame();
  coretest::Journal().push_back(owner.name() + ".inner done");
}

// Waits by id, so the other routine must have been started already for there to be an id to pass.
engine::Routine Outer(Recorder& owner, engine::CoroutineId inner) {
  co_await engine::WaitForRoutine(inner);
  coretest::Journal().push_back(owner.name() + ".outer resumed");
}

TEST(Routines, CanWaitForAnother) {
  World world;
  auto& recorder = world.CreateGameObject("x").AddComponent<Recorder>();
  const engine::CoroutineId inner = recorder.StartCoroutine(Inner(recorder));
  recorder.StartCoroutine(Outer(recorder, inner));
  TakeJournal();
  // Five frames leave room after the third, in which the inner routine ends.
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  // The waiting routine goes on in the pass in which the other one ends.
  const Events events = TakeJournal();
  std::vector<std::string> routineEvents;
  // Keeps only the two lines written by the routines: "inner done" and "outer resumed" both
  // contain "er ", while the recorder's own callbacks such as "x.Update" have no space.
  std::copy_if(events.begin(), events.end(), std::back_inserter(routineEvents),
               [](const std::string& e) { return e.find("er ") != std::string::npos; });
  EXPECT_EQ(routineEvents, (Events{"x.inner done", "x.outer resumed"}));
  // Both routines ran to their end, so the scheduler must have removed them without any call to
  // stop them.
  EXPECT_EQ(world.scheduler().runningCount(), 0);
}

}  // namespace
