// Navigation costs on a 40 x 40-cell maze: building its mesh, and crowds of agents chasing
// moving targets for 600 frames, through the engine's agents and through a raw DetourCrowd
// on the same mesh with the same steering settings.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/pcg32.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/nav/crowd_config.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/primitive_colliders.h"

namespace {

using engine::Vector3;

constexpr int kCells = 40;
constexpr float kCellSize = 2.f;
constexpr float kWallThickness = 0.4f;
constexpr float kWallHeight = 2.5f;
// At kFrame per step this is ten simulated seconds.
constexpr int kFrames = 600;
constexpr float kFrame = 1.f / 60.f;
constexpr float kTargetSpeed = 3.f;

void AddBox(engine::GameObject& level, const Vector3& center, const Vector3& size) {
  engine::GameObject& box = level.world().CreateGameObject("Wall", &level.transform());
  box.transform().SetPosition(center);
  box.AddComponent<engine::BoxCollider>().size = size;
}

// A perfect maze carved by a depth-first walk, then opened up a little so there are loops.
struct Maze {
  // Indexed by z * kCells + x. A cell owns the wall towards z - 1 (north) and the one towards x -
  // 1 (west), so each inner wall is stored once, with the higher-numbered of its two cells.
  std::vector<bool> wallNorth, wallWest;  // per cell (x, z); the outer walls are separate

  // The top of the stack is the current cell. The walk opens a wall to a random unseen neighbour
  // and moves there, or steps back when there is none. Each cell is entered once, so the 1,600
  // cells are joined by 1,599 openings, with exactly one route between any two until the loops are
  // added. The same seed gives the same maze.
  explicit Maze(uint64_t seed) : wallNorth(kCells * kCells, true), wallWest(kCells * kCells, true) {
    engine::Pcg32 random(seed);
    std::vector<bool> seen(kCells * kCells, false);
    std::vector<int> stack{0};
    seen[0] = true;
    while (!stack.empty()) {
      int cell = stack.back();
      int x = cell % kCells, z = cell / kCells;
      int options[4], count = 0;
      // The tests on x stop the walk from wrapping between rows: cells 39 and 40 have adjacent
      // numbers but lie at opposite ends of rows 0 and 1.
      if (x > 0 && !seen[cell - 1]) options[count++] = cell - 1;
      if (x + 1 < kCells && !seen[cell + 1]) options[count++] = cell + 1;
      if (z > 0 && !seen[cell - kCells]) options[count++] = cell - kCells;
      if (z + 1 < kCells && !seen[cell + kCells]) options[count++] = cell + kCells;
      if (count == 0) {
        stack.pop_back();
        continue;
      }
      int next = options[random.NextBelow(count)];
      Open(cell, next);
      seen[next] = true;
      stack.push_back(next);
    }
    // Makes 160 draws, each clearing the cell's west wall. Fewer than 160 new openings result, as
    // a draw may repeat, find the wall already open, or fall in column 0, whose west side is the
    // outer wall.
    for (int i = 0; i < kCells * kCells / 10; ++i) {
      int cell = static_cast<int>(random.NextBelow(kCells * kCells));
      if (cell % kCells > 0) wallWest[cell] = false;
    }
  }
  // The two cells must be neighbours. A difference of 1 means the same row, otherwise they are one
  // row apart, and the higher cell owns the wall: Open(6, 5) clears wallWest[6], and Open(5, 45)
  // clears wallNorth[45].
  void Open(int a, int b) {
    int low = std::min(a, b), high = std::max(a, b);
    if (high - low == 1) {
      wallWest[high] = false;
    } else {
      wallNorth[high] = false;  // the wall between a cell and the one below it in z
    }
  }
  void Build(engine::GameObject& level) const {
    const float extent = kCells * kCellSize;
    // One unit thick and centred at -0.5, so the floor's top is at y = 0 and the walls stand on
    // it.
    AddBox(level, {extent / 2, -0.5f, extent / 2}, {extent, 1.f, extent});
    const float y = kWallHeight / 2;
    for (int z = 0; z < kCells; ++z) {
      for (int x = 0; x < kCells; ++x) {
        int cell = z * kCells + x;
        // Row 0 is skipped because the outer wall already covers it. Cell x = 3, z = 2 gets a box
        // centred at (7, 1.25, 4) that is 2.4 long; the extra wall thickness fills the corners
        // where walls meet.
        if (z > 0 && wallNorth[cell]) {
          AddBox(level, {(x + 0.5f) * kCellSize, y, z * kCellSize},
                 {kCellSize + kWallThickness, kWallHeight, kWallThickness});
        }
        if (x > 0 && wallWest[cell]) {
          AddBox(level, {x * kCellSize, y, (z + 0.5f) * kCellSize},
                 {kWallThickness, kWallHeight, kCellSize + kWallThickness});
        }
      }
    }
    AddBox(level, {extent / 2, y, 0}, {extent, kWallHeight, kWallThickness});
    AddBox(level, {extent / 2, y, extent}, {extent, kWallHeight, kWallThickness});
    AddBox(level, {0, y, extent / 2}, {kWallThickness, kWallHeight, extent});
    AddBox(level, {extent, y, extent / 2}, {kWallThickness, kWallHeight, extent});
  }
};

// One world holding the maze level for the whole program.
struct MazeWorld {
  engine::World world;
  engine::GameObject* level = nullptr;
  engine::NavMeshSurface* surface = nullptr;

  MazeWorld() {
    level = &world.CreateGameObject("LEVEL 1");
    surface = &level->AddComponent<engine::NavMeshSurface>();
    Maze(1).Build(*level);
  }
  // Built on the first call and shared by all the benchmarks here, so each must leave the world as
  // it found it: agents removed and colliders enabled.
  static MazeWorld& Get() {
    static MazeWorld instance;
    return instance;
  }
  engine::NavMeshData& mesh() { return *surface->navMeshData(); }
  // The maze's thousands of static colliders cost the physics step a little every frame;
  // the agents' benchmark leaves them out so it times the agents alone. The mesh is kept.
  void SetCollidersEnabled(bool enabled) {
    // The mesh is asked for before any collider changes, so the surface's data is obtained while
    // the walls are still enabled.
    mesh();
    for (engine::Collider* collider : level->GetComponentsInChildren<engine::Collider>()) {
      collider->SetEnabled(enabled);
    }
  }
};

// Where every agent starts and where its target is on every frame: targets walk the maze
// from one random point to the next at a steady pace.
struct ChaseScript {
  std::vector<Vector3> starts;
  std::vector<std::vector<Vector3>> targets;  // [frame][agent]

  // Seeding by the agent count gives the engine run and the raw crowd run of the same size the
  // same random sequence, and so the same starts and targets on the same mesh. Everything is
  // worked out in advance, which keeps path finding for the targets out of the timed loops.
  ChaseScript(engine::NavMeshData& mesh, int agents) : targets(kFrames) {
    engine::Random::InitState(static_cast<uint32_t>(agents));
    const Vector3 middle(kCells * kCellSize / 2, 0, kCells * kCellSize / 2);
    auto anywhere = [&] {
      engine::NavMeshHit hit;
      // The radius of 160 takes in the whole maze, whose corners lie about 57 units from the
      // middle.
      mesh.RandomPoint(middle, 2 * kCells * kCellSize, engine::nav_areas::AllAreas, hit);
      return hit.position;
    };
    for (int a = 0; a < agents; ++a) {
      starts.push_back(anywhere());
      Vector3 at = anywhere();
      std::vector<Vector3> corners;
      size_t next = 0;
      for (int f = 0; f < kFrames; ++f) {
        float budget = kTargetSpeed * kFrame;
        // Spends one frame's walk of 0.05 units along the corners. With the next corner 0.02 away,
        // the target reaches it and spends the remaining 0.03 on the following leg, so turning a
        // corner costs no speed.
        while (budget > 0.f) {
          if (next >= corners.size()) {
            engine::NavMeshPath path;
            mesh.CalculatePath(at, anywhere(), engine::nav_areas::AllAreas, path);
            corners = path.corners;
            next = 0;
            // With no path the target stays where it is for this frame, and the next frame draws a
            // new destination.
            if (corners.empty()) break;
          }
          Vector3 to = corners[next];
          float gap = glm::length(to - at);
          if (gap <= budget) {
            at = to;
            budget -= gap;
            ++next;
          } else {
            // Here gap is greater than budget, which is above zero, so the division is never by
            // zero.
            at += (to - at) * (budget / gap);
            budget = 0.f;
          }
        }
        targets[f].push_back(at);
      }
    }
  }
};

// The inverted rate is the time per agent per frame. With 50 agents an iteration is 30,000
// agent-frames, so three iterations taking 3 seconds report about 33 microseconds.
void SetRate(benchmark::State& state, int agents) {
  state.counters["agent_frame"] = benchmark::Counter(
      double(agents) * kFrames, benchmark::Counter::kIsIterationInvariantRate |
                                    benchmark::Counter::kInvert);
}

void BM_NavMeshBuildMaze40(benchmark::State& state) {
  MazeWorld& maze = MazeWorld::Get();
  for (auto _ : state) {
    maze.surface->BuildNavMesh();
    benchmark::DoNotOptimize(maze.surface->navMeshData());
  }
  state.counters["polygons"] = double(maze.mesh().Polygons().size());
}
// Wall-clock time is used, so work done on other threads would count as well.
BENCHMARK(BM_NavMeshBuildMaze40)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ChaseEngineAgents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MazeWorld& maze = MazeWorld::Get();
  // The script is made from the mesh before the colliders are switched off.
  ChaseScript script(maze.mesh(), count);
  maze.SetCollidersEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration creates its agents afresh at the scripted starts, so all iterations run the
    // same chase.
    std::vector<engine::NavMeshAgent*> agents;
    for (int a = 0; a < count; ++a) {
      engine::GameObject& object =
          maze.world.CreateGameObject("Seeker" + std::to_string(a), &maze.level->transform());
      object.transform().SetPosition(script.starts[a]);
      agents.push_back(&object.AddComponent<engine::NavMeshAgent>());
    }
    maze.world.Step(kFrame);  // everyone joins the crowd
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      for (int a = 0; a < count; ++a) agents[a]->SetDestination(script.targets[f][a]);
      maze.world.Step(kFrame);
    }
    state.PauseTiming();
    // Removed at once and off the clock, so that no agent is left in the shared world to crowd the
    // next iteration or benchmark.
    for (engine::NavMeshAgent* agent : agents) maze.world.DestroyImmediate(agent->gameObject());
    state.ResumeTiming();
  }
  maze.SetCollidersEnabled(true);
  SetRate(state, count);
}

void BM_ChaseRawCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MazeWorld& maze = MazeWorld::Get();
  engine::NavMeshData& mesh = maze.mesh();
  ChaseScript script(mesh, count);
  // Made only to read the component's default values; it belongs to no object.
  const engine::NavMeshAgent defaults;
  const dtCrowdAgentParams params = engine::nav::AgentParams(
      defaults.radius, defaults.height, defaults.speed, defaults.acceleration);
  // Half-sizes of the box searched around a target for the nearest polygon.
  const float extents[3] = {defaults.radius * 2, mesh.settings().agentHeight * 2,
                            defaults.radius * 2};
  dtQueryFilter filter;
  std::vector<Vector3> written(count);
  for (auto _ : state) {
    state.PauseTiming();
    engine::nav::CrowdPtr crowd = engine::nav::MakeCrowd(mesh, count);
    std::vector<int> ids;
    // Detour reads three consecutive floats from the address of x, so this depends on x, y and z
    // lying together in Vector3.
    for (int a = 0; a < count; ++a) ids.push_back(crowd->addAgent(&script.starts[a].x, &params));
    // Matches the untimed step that the engine run takes before its clock starts.
    crowd->update(kFrame, nullptr);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      for (int a = 0; a < count; ++a) {
        dtPolyRef ref = 0;
        float nearest[3];
        mesh.detourQuery().findNearestPoly(&script.targets[f][a].x, extents, &filter, &ref,
                                           nearest);
        // A zero ref means that no polygon was found within the box; the agent then keeps the
        // target it was last given.
        if (ref) crowd->requestMoveTarget(ids[a], ref, nearest);
      }
      crowd->update(kFrame, nullptr);
      for (int a = 0; a < count; ++a) {
        const float* p = crowd->getAgent(ids[a])->npos;
        // Copies every position out on each frame, so that reading the results is part of the
        // cost; DoNotOptimize keeps the compiler from dropping the copies.
        written[a] = Vector3(p[0], p[1], p[2]);
      }
      benchmark::DoNotOptimize(written.data());
    }
  }
  SetRate(state, count);
}

BENCHMARK(BM_ChaseEngineAgents)->Arg(50)->Arg(100)->Arg(200)->Arg(400)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChaseRawCrowd)->Arg(50)->Arg(100)->Arg(200)->Arg(400)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
