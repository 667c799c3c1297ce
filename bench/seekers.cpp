// Seekers in the largest shipped level: one frame with every seeker acting, while they patrol
// and investigate with the round's hiders free, and while every one of them chases the player
// across the maze (a new path each frame). The counter gives the frame's cost per seeker.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_layout.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_start.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/player/player.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 120;

struct LargestLevel {
  engine::World world;
  GameObject* level = nullptr;
  GameObject* player = nullptr;
  std::vector<game::Enemy*> seekers;

  LargestLevel() {
    engine::Statics::ResetAll();
    engine::Random::InitState(12);
    std::vector<std::string> problems;
    std::optional<game::LevelLayout> layout = game::LoadLevelLayout("levels/level12.level", problems);
    if (!layout) return;
    GameObject& root = world.CreateGameObject("Levels");
    level = game::BuildLevel(*layout, root.transform(), problems);
    // The player, a hider standing at the spawn point: a solid body the seekers can see.
    player = &world.CreateGameObject("Player", &level->transform());
    player->transform().SetPosition(level->transform().Find("SpawnPoint")->position());
    auto& body = player->AddComponent<engine::CapsuleCollider>();
    body.center = Vector3(0, 0.9f, 0);
    body.radius = 0.4f;
    body.height = 1.8f;
    player->AddComponent<engine::Rigidbody>().isKinematic = true;
    game::Player::thisTransform = &player->transform();
    game::LevelsManager::isPlayerHider = true;
    level->SetActive(true);
    for (engine::Transform* group : level->transform().children()) {
      if (group->gameObject().name.find("Partners") == std::string::npos) continue;
      for (engine::Transform* hider : group->children()) game::LevelManager::freeTargets->emplace_back(&hider->gameObject());
    }
    game::LevelManager::freeTargets->emplace_back(player);
    // The round starts: the level's characters come out.
    game::LevelStart::UnlockLevelStart();
    world.Step(kFrame);
    seekers = level->GetComponentsInChildren<game::Enemy>();
    game::Enemy::StartAction();
    for (int i = 0; i < kWarmUpFrames; ++i) world.Step(kFrame);
  }
  ~LargestLevel() { engine::Statics::ResetAll(); }
};

void Report(benchmark::State& state, const LargestLevel& scene) {
  const double seekers = static_cast<double>(scene.seekers.size());
  state.counters["seekers"] = seekers;
  state.counters["us_per_seeker_frame"] = benchmark::Counter(
      seekers * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The hunt as it goes: patrol legs, investigations, chases of what they see.
void BM_Level12SeekersHunting(benchmark::State& state) {
  engine::PlayerPrefs::OpenInMemory();
  LargestLevel scene;
  if (scene.seekers.empty()) return state.SkipWithError("LEVEL 12 has no seekers");
  for (auto _ : state) scene.world.Step(kFrame);
  Report(state, scene);
  engine::PlayerPrefs::Close();
}
BENCHMARK(BM_Level12SeekersHunting)->Unit(benchmark::kMicrosecond);

// The worst case: every seeker chases the player, who is at the far side of the maze.
void BM_Level12SeekersAllChasing(benchmark::State& state) {
  engine::PlayerPrefs::OpenInMemory();
  LargestLevel scene;
  if (scene.seekers.empty()) return state.SkipWithError("LEVEL 12 has no seekers");
  for (game::Enemy* seeker : scene.seekers) {
    seeker->chaseTime = 1e9f;
    seeker->wallGoAlongTime = 1e9f;
  }
  for (auto _ : state) {
    for (game::Enemy* seeker : scene.seekers) {
      seeker->state = game::Enemy::State::CHASE;
      seeker->target = scene.player;
    }
    scene.world.Step(kFrame);
  }
  Report(state, scene);
  engine::PlayerPrefs::Close();
}
BENCHMARK(BM_Level12SeekersAllChasing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
