/*
 * Drives one small world through creation, stepping, cloning, timers, coroutines and destruction.
 * The probe component appends its object's name and the callback's name to one shared log, so an
 * expected list checks both which callbacks ran and in what order. The log outlives each phase, so
 * it is cleared before a phase whose entries are checked.
 */
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace {

std::vector<std::string> events;

class Probe : public engine::Component {
 public:
  int value = 0;
  engine::Ref<engine::GameObject> other;
  void Awake() override { events.push_back(name() + ".Awake"); }
  void OnEnable() override { events.push_back(name() + ".OnEnable"); }
  void Start() override { events.push_back(name() + ".Start"); }
  void Update() override { events.push_back(name() + ".Update"); }
  void OnDisable() override { events.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { events.push_back(name() + ".OnDestroy"); }
  void Ping() { events.push_back(name() + ".Ping"); }
  engine::Routine Count() {
    for (;;) {
      co_await engine::WaitForSeconds(1.f);
      events.push_back(name() + ".Tick");
    }
  }
};
ENGINE_COMPONENT(Probe) {
  t.field("value", &Probe::value).field("other", &Probe::other).method("Ping", &Probe::Ping);
}

TEST(WorldSmoke, LifecycleInstantiateTimersRoutines) {
  events.clear();
  engine::World world;
  auto& a = world.CreateGameObject("a");
  auto& b = world.CreateGameObject("b", &a.transform());
  auto& pa = a.AddComponent<Probe>();
  // b refers to its own parent, so a clone of a has a reference that points inside the cloned
  // hierarchy.
  b.AddComponent<Probe>().other = &a;
  pa.value = 7;
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  events.clear();
  world.Step(1.f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));

  auto& copy = world.Instantiate(a);
  EXPECT_EQ(copy.GetComponent<Probe>()->value, 7);
  auto* copiedChild = copy.transform().GetChild(0)->gameObject().GetComponent<Probe>();
  // The reference follows to the copied parent; a plain member copy would still give a.
  EXPECT_EQ(copiedChild->other.get(), &copy);

  events.clear();
  pa.Invoke("Ping", 0.05f);
  pa.StartCoroutine(pa.Count());
  // 61 steps of 1/60 s make about 1.017 s, just past the one-second wait and well past the 0.05 s
  // timer.
  for (int i = 0; i < 61; ++i) world.Step(1.f / 60);
  EXPECT_NE(std::find(events.begin(), events.end(), "a.Ping"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "a.Tick"), events.end());

  engine::Ref<Probe> ref(&pa);
  world.Destroy(a);
  // Destroy takes effect during the next step, so the reference still holds here.
  EXPECT_TRUE(ref);
  world.Step(1.f / 60);
  EXPECT_FALSE(ref);
}

}  // namespace
