// Characters at scale: N capsule characters in a 40 x 40 maze of boxes, each frame casting five
// sight rays of 100 units and three wall probes of 2 units and walking with its character mover
// towards a wandering target, through the engine's normal frame (600 frames at 1/60 s). Reports
// the cost per character-frame for 50, 200 and 800 characters; the "rays only" runs leave the
// mover out, and the sweep run times the mover's capsule sweep alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/primitive_colliders.h"

namespace {

using engine::Vector3;

constexpr int kCells = 40;
constexpr float kCellSize = 2.f;
constexpr int kFrames = 600;
constexpr float kFrame = 1.f / 60.f;
constexpr float kSightLength = 100.f;
constexpr float kProbeLength = 2.f;
constexpr float kSpeed = 4.f;

// Cell (0, 0) is centred on the origin, with no half-cell offset, so the 40 cells span -1 to 79 on
// each axis.
Vector3 CellCenter(int x, int z) { return {x * kCellSize, 0.f, z * kCellSize}; }

// A maze cell holds a box where (x % 4 == 0 || z % 4 == 0), one such cell in three.
bool Blocked(int x, int z, int& counter) {
  if (x % 4 != 0 && z % 4 != 0) return false;
  return counter++ % 3 == 0;
}

class Walker : public engine::Component {
 public:
  bool move = true;

  void Update() override {
    engine::Transform& t = transform();
    const Vector3 eye = t.position() + Vector3(0, 1.5f, 0);
    const Vector3 forward = t.forward();
    const Vector3 right = t.right();
    engine::RaycastHit hit;
    for (int i = -2; i <= 2; ++i) {
      // Sideways offsets from -0.5 to 0.5 fan the five rays out at about 0, 14 and 27 degrees
      // either side of forward. Each ray overwrites the same hit, since only the cost of the query
      // matters.
      const Vector3 sight = glm::normalize(forward + right * (0.25f * static_cast<float>(i)));
      engine::Physics::Raycast(eye, sight, hit, kSightLength);
    }
    for (const Vector3& probe : {forward, right, -right}) {
      engine::Physics::Raycast(eye, probe, hit, kProbeLength);
    }
    Vector3 toTarget = target_ - t.position();
    toTarget.y = 0.f;
    // Distance is measured on the ground plane alone. The new target takes effect on the next
    // frame, as toTarget was worked out from the old one.
    if (glm::length(toTarget) < 0.5f) PickTarget();
    // Without movement the rays are still cast, but the character neither turns nor moves, so the
    // two kinds of run differ by the walking part.
    if (!move) return;
    const Vector3 step = glm::normalize(toTarget) * kSpeed * engine::Time::deltaTime();
    if (glm::length(toTarget) > 1e-4f) t.LookAt(t.position() + toTarget);
    // At 4 units a second the step is about 0.067 units a frame. The extra 0.1 downwards keeps
    // pressing the character onto the floor.
    GetComponent<engine::CharacterController>()->Move(step + Vector3(0, -0.1f, 0));
  }

  // The cell is not checked for a wall and no route is planned: the walker heads straight for it,
  // which brings it up against the boxes on the way.
  void PickTarget() {
    target_ = CellCenter(engine::Random::Range(1, kCells - 1), engine::Random::Range(1, kCells - 1));
  }

 private:
  Vector3 target_{0.f};
};

struct Maze {
  explicit Maze(int characters, bool move) {
    // Seeded before anything is drawn, because both the first targets and the later ones in Update
    // come from this generator.
    engine::Random::InitState(7);
    auto& floor = world.CreateGameObject("Floor");
    floor.transform().SetPosition(Vector3(kCells * kCellSize / 2, -0.5f, kCells * kCellSize / 2));
    floor.AddComponent<engine::BoxCollider>().size = Vector3(kCells * kCellSize * 1.2f, 1, kCells * kCellSize * 1.2f);
    int counter = 0;
    std::vector<Vector3> free;
    for (int x = 0; x < kCells; ++x) {
      for (int z = 0; z < kCells; ++z) {
        if (!Blocked(x, z, counter)) {
          free.push_back(CellCenter(x, z));
          continue;
        }
        auto& box = world.CreateGameObject("Wall");
        box.transform().SetPosition(CellCenter(x, z) + Vector3(0, 1.5f, 0));
        box.AddComponent<engine::BoxCollider>().size = Vector3(2, 3, 2);
      }
    }
    for (int i = 0; i < characters; ++i) {
      auto& body = world.CreateGameObject("Character");
      // Of the 1,600 cells 234 are blocked, leaving 1,366 free. The stride 7919 is prime and
      // shares no factor with 1,366, so characters 0, 1 and 2 take entries 0, 1089 and 812, and
      // even 800 characters all start in different cells.
      body.transform().SetPosition(free[static_cast<size_t>(i * 7919) % free.size()] + Vector3(0, 0.05f, 0));
      auto& mover = body.AddComponent<engine::CharacterController>();
      mover.center = Vector3(0, 1, 0);
      mover.radius = 0.5f;
      mover.height = 2.f;
      auto& walker = body.AddComponent<Walker>();
      walker.move = move;
      // Gives the walker a target before its first Update; otherwise it would head for the origin.
      walker.PickTarget();
    }
    // The first step runs inside the constructor, which RunCharacters calls with the timer paused,
    // so start-up work is not counted.
    world.Step(kFrame);
  }
  engine::World world;
};

void RunCharacters(benchmark::State& state, bool move) {
  const int characters = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Maze maze(characters, move);
      state.ResumeTiming();
      for (int f = 0; f < kFrames; ++f) maze.world.Step(kFrame);
      // Pausing before the block closes leaves the destruction of the maze and its world out of
      // the time.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  // The factor 1e-9 turns the inverted rate from seconds into nanoseconds: 50 characters make
  // 30,000 character-frames, so a run of 0.3 seconds reports 10,000.
  state.counters["ns_per_character_frame"] = benchmark::Counter(
      static_cast<double>(characters) * kFrames * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CharactersWalking(benchmark::State& state) { RunCharacters(state, true); }
BENCHMARK(BM_CharactersWalking)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CharactersRaysOnly(benchmark::State& state) { RunCharacters(state, false); }
BENCHMARK(BM_CharactersRaysOnly)->Arg(50)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1);

// One exact sweep of a character's capsule a frame's walk through the maze.
void BM_CapsuleSweep(benchmark::State& state) {
  // With no characters, the sweeps can meet only the floor and the wall boxes.
  Maze maze(0, false);
  auto& impl = maze.world.service<engine::PhysicsWorld>().impl();
  int i = 0;
  for (auto _ : state) {
    // Starts run through cells 1 to 37 on both axes and repeat after 1,369 iterations; i = 40
    // gives x = 4, z = 2. The heading turns by 0.7 radians each time, so successive sweeps differ
    // in both place and direction.
    const Vector3 from = CellCenter(1 + i % 37, 1 + (i / 37) % 37) + Vector3(0, 1.05f, 0);
    const float angle = static_cast<float>(i) * 0.7f;
    auto hit = impl.SweepCapsule({from, 0.5f, 0.58f}, Vector3(std::sin(angle), 0, std::cos(angle)),
                                 kSpeed * kFrame, nullptr);
    benchmark::DoNotOptimize(hit);
    ++i;
  }
}
BENCHMARK(BM_CapsuleSweep);

}  // namespace

BENCHMARK_MAIN();
