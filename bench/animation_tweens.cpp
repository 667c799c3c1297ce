// One frame of the advance step with a crowded scene: 10,000 running tweens and 200 animated
// characters built to the rig convention.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Cycles through four tween kinds by i % 4, so 10,000 tweens are 2,500 of each. Each one loops
// without end through SetLoops(-1), so none finishes and thins the scene out while frames are
// being timed.
void AddTweens(engine::World& world, int count) {
  for (int i = 0; i < count; ++i) {
    auto& t = world.CreateGameObject("Tweened").transform();
    const float f = static_cast<float>(i);
    switch (i % 4) {
      case 0:
        engine::DOMove(t, engine::Vector3(f, 1, 2), 5.f).SetLoops(-1);
        break;
      case 1:
        engine::DOScale(t, 2.f, 3.f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 2:
        engine::DOLocalRotate(t, engine::Vector3(0, 180, 0), 4.f).SetLoops(-1);
        break;
      default: {
        // The getter and setter both capture this pointer, so the integer lives as long as either
        // of them; a plain local would be gone at the end of the case.
        auto value = std::make_shared<int>(0);
        engine::DOTween::To([value] { return *value; }, [value](int v) { *value = v; }, 1000, 2.f)
            .SetLoops(-1)
            .SetTarget(t);
      }
    }
  }
}

// Head and arms hang from Body, while the legs hang from the model itself beside Body. State and
// parameter both come from i % 4, so each character sent to "Victory" has its "Victory" float at
// 2.
void AddCharacters(engine::World& world, int count) {
  const auto load = engine::LoadControllerLibrary(HIDEAWAY_ASSET_DIR);
  engine::AnimationSystem::Of(world).SetControllers(load.library);
  const char* const states[] = {"Idle", "Run", "Victory", "Panic"};
  for (int i = 0; i < count; ++i) {
    auto& model = world.CreateGameObject("HiderModel");
    auto& body = world.CreateGameObject("Body", &model.transform()).transform();
    for (const char* name : {"Head", "ArmL", "ArmR"}) world.CreateGameObject(name, &body);
    for (const char* name : {"LegL", "LegR"}) world.CreateGameObject(name, &model.transform());
    auto& animator = model.AddComponent<engine::Animator>();
    animator.controller = "hider";
    animator.SetFloat("Victory", static_cast<float>(i % 4));
    animator.CrossFade(states[i % 4], 0.2f);
  }
}

void BM_TweensAndAnimators(benchmark::State& state) {
  engine::World world;
  AddTweens(world, static_cast<int>(state.range(0)));
  AddCharacters(world, static_cast<int>(state.range(1)));
  world.Step(kFrame);  // first frame: binds the rigs, starts the tweens
  for (auto _ : state) world.Step(kFrame);
  state.counters["tweens"] = static_cast<double>(engine::DOTween::TotalActiveTweens());
}
// The first pair times tweens and characters together; the other two leave out one side each, so
// the combined cost can be split between them.
BENCHMARK(BM_TweensAndAnimators)
    ->Args({10000, 200})
    ->Args({10000, 0})
    ->Args({0, 200})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
