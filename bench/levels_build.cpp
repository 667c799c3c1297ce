// The shipped levels: what expanding them into objects costs when the gameplay scene loads, and
// what one frame costs once they are in place (only the active level takes part in a frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/assets.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_layout.h"
#include "game/levels/levels_manager.h"

namespace {

// Tries the numbers 1 to 12, padded to two digits: 7 gives levels/level07.level and 12 gives
// levels/level12.level. A layout that does not load is left out, so the result can be shorter than
// twelve.
std::vector<game::LevelLayout> ShippedLevels() {
  std::vector<game::LevelLayout> levels;
  std::vector<std::string> problems;
  for (int n = 1; n <= 12; ++n) {
    const std::string file = "levels/level" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".level";
    if (auto layout = game::LoadLevelLayout(file, problems)) levels.push_back(std::move(*layout));
  }
  return levels;
}

void BM_BuildAllLevels(benchmark::State& state) {
  // Loaded once ahead of the loop, so reading the layouts is no part of the measured build.
  const std::vector<game::LevelLayout> levels = ShippedLevels();
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::World world;
      engine::GameObject& root = world.CreateGameObject("Levels");
      state.ResumeTiming();
      std::vector<std::string> problems;
      for (const game::LevelLayout& layout : levels) game::BuildLevel(layout, root.transform(), problems);
      objects = world.objects().size();
      // Paused before the block closes, because the world is destroyed at its end and only
      // BuildLevel is to be timed. The timer is resumed after the block, since the benchmark loop
      // expects it to be running when an iteration ends.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildAllLevels)->Unit(benchmark::kMillisecond);

void BM_FrameWithTwelveLevels(benchmark::State& state) {
  engine::PlayerPrefs::OpenInMemory();
  engine::World world;
  engine::GameObject& root = world.CreateGameObject("Levels");
  // The root stays inactive while its levels, children and manager are added, and is switched on
  // only when all of them are in place.
  root.SetActive(false);
  root.AddComponent<game::LevelBuilder>().levels = ShippedLevels();
  world.CreateGameObject("Timer", &root.transform());
  world.CreateGameObject("LevelManager", &root.transform());
  root.AddComponent<game::LevelsManager>();
  root.SetActive(true);
  world.Step(1.f / 60.f);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.counters["objects"] = static_cast<double>(world.objects().size());
  engine::PlayerPrefs::Close();
}
BENCHMARK(BM_FrameWithTwelveLevels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
