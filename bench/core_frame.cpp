// One engine frame over a scene of many objects: what a component update costs, and that
// inactive objects (and active ones with nothing to update) cost nothing per frame.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/core/pcg32.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
 public:
  float elapsed = 0.f;
  void Update() override { elapsed += engine::Time::deltaTime(); }
};
ENGINE_COMPONENT(Spinner) {}

enum class Kind { Updating, Inactive, Idle };

// Objects in groups of ten under a root each, as a level's pieces are. Mixed, the three kinds come
// in a fixed random order, so the updating components lie scattered in memory among the others;
// otherwise they come first, together.
void Populate(engine::World& world, int updating, int inactive, int idle, bool mixed) {
  std::vector<Kind> kinds;
  kinds.insert(kinds.end(), static_cast<size_t>(updating), Kind::Updating);
  kinds.insert(kinds.end(), static_cast<size_t>(inactive), Kind::Inactive);
  kinds.insert(kinds.end(), static_cast<size_t>(idle), Kind::Idle);
  engine::Pcg32 rng(1);
  for (size_t i = mixed ? kinds.size() : 0; i > 1; --i) {
    std::swap(kinds[i - 1], kinds[rng.NextBelow(static_cast<uint32_t>(i))]);
  }
  engine::Transform* group = nullptr;
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (i % 10 == 0) group = &world.CreateGameObject("group").transform();
    auto& object = world.CreateGameObject("object", group);
    if (kinds[i] == Kind::Updating) object.AddComponent<Spinner>();
    if (kinds[i] == Kind::Inactive) object.SetActive(false);
  }
  world.Step(1.f / 60.f);  // Start runs and the update order is built
  world.Step(1.f / 60.f);
}

void BM_Frame(benchmark::State& state) {
  const int updating = static_cast<int>(state.range(0));
  const int inactive = static_cast<int>(state.range(1));
  const int idle = static_cast<int>(state.range(2));
  const bool mixed = state.range(3) != 0;
  engine::World world;
  Populate(world, updating, inactive, idle, mixed);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.counters["objects"] = static_cast<double>(world.objects().size());
  if (updating > 0) {
    state.counters["per_update"] = benchmark::Counter(
        updating, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

BENCHMARK(BM_Frame)
    ->ArgNames({"updating", "inactive", "idle", "mixed"})
    ->Args({0, 0, 0, 0})         // an empty world: the frame's fixed cost
    ->Args({1000, 0, 0, 0})      // the updates alone
    ->Args({1000, 9000, 0, 0})   // 10,000 objects, 9,000 of them switched off
    ->Args({1000, 99000, 0, 0})  // ten times as many switched off
    ->Args({1000, 0, 9000, 0})   // 9,000 active with nothing to update
    ->Args({1000, 9000, 0, 1})   // as a level is built: the updating ones scattered among them
    ->Args({1000, 0, 9000, 1})
    ->Args({1000, 99000, 0, 1})
    ->Unit(benchmark::kMicrosecond);

// Game code switches objects off and on all the time (icons, pick-ups, screens): that must not
// cost a rebuild of the update order.
void BM_FrameSwitchingAnObject(benchmark::State& state) {
  engine::World world;
  Populate(world, 1000, 0, 9000, true);
  engine::GameObject& spinner = engine::FindObjectOfType<Spinner>()->gameObject();
  for (auto _ : state) {
    spinner.SetActive(!spinner.activeSelf());
    world.Step(1.f / 60.f);
  }
}
BENCHMARK(BM_FrameSwitchingAnObject)->Unit(benchmark::kMicrosecond);

// A new object (an effect, a pick-up) joins the hierarchy: the update order is rebuilt once.
void BM_FrameCreatingAnObject(benchmark::State& state) {
  engine::World world;
  Populate(world, 1000, 0, 9000, true);
  for (auto _ : state) {
    auto& effect = world.CreateGameObject("effect");
    effect.AddComponent<Spinner>();
    world.Destroy(effect);
    world.Step(1.f / 60.f);
  }
}
BENCHMARK(BM_FrameCreatingAnObject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
