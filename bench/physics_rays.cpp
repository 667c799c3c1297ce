// Query and mover costs on a 40 x 40-cell maze with 200 standing capsules: 10,000 sight rays of
// 100 units through our queries and through Bullet's stock rayTest on the same collision world
// (the hits are compared before timing), capsule sweeps with Bullet's convex cast and with the
// exact rounded-box test, and characters walking the maze.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/physics/analytic.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/primitive_colliders.h"

namespace {

using engine::Vector3;

constexpr int kCells = 40;
constexpr float kCellSize = 2.f;
constexpr float kWallThickness = 0.2f;
constexpr float kWallHeight = 2.5f;
constexpr int kCapsules = 200;
constexpr int kRays = 10000;
constexpr float kRayLength = 100.f;
constexpr float kFrame = 1.f / 60.f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

Vector3 CellCenter(int x, int z) { return {(x + 0.5f) * kCellSize, 0.f, (z + 0.5f) * kCellSize}; }

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

// The maze, its capsules and the rays, built once per benchmark.
class Maze {
 public:
  Maze() {
    std::mt19937 rng(1234);
    auto& floor = world_.CreateGameObject("Floor");
    floor.transform().SetPosition(Vector3(kCells * kCellSize / 2, -0.5f, kCells * kCellSize / 2));
    floor.AddComponent<engine::BoxCollider>().size = Vector3(kCells * kCellSize, 1, kCells * kCellSize);
    Carve(rng);
    std::uniform_int_distribution<int> cell(0, kCells - 1);
    for (int i = 0; i < kCapsules; ++i) {
      auto& body = world_.CreateGameObject("Capsule");
      body.transform().SetPosition(CellCenter(cell(rng), cell(rng)) + Vector3(0, 1, 0));
      body.AddComponent<engine::CapsuleCollider>();
    }
    std::uniform_real_distribution<float> angle(0.f, 6.2831853f), tilt(-0.05f, 0.05f);
    for (int i = 0; i < kRays; ++i) {
      float a = angle(rng);
      Vector3 origin = CellCenter(cell(rng), cell(rng)) + Vector3(0, 1.5f, 0);
      rays_.push_back({origin, glm::normalize(Vector3(std::sin(a), tilt(rng), std::cos(a)))});
    }
    world_.Step(kFrame);  // settles the broadphase
  }

  engine::World& world() { return world_; }
  engine::PhysicsWorld::Impl& impl() { return world_.service<engine::PhysicsWorld>().impl(); }
  const std::vector<Ray>& rays() const { return rays_; }

  std::optional<engine::RaycastHit> Ours(const Ray& ray) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength)) return std::nullopt;
    return hit;
  }

  // Bullet's own: the same broadphase, then its per-shape ray test.
  std::optional<engine::RaycastHit> Stock(const Ray& ray) {
    btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + ray.direction * kRayLength);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_collisionFilterGroup = engine::kStaticGroup | engine::kActiveGroup;
    impl().collisionWorld.rayTest(from, to, result);
    if (!result.hasHit()) return std::nullopt;
    engine::RaycastHit hit;
    hit.collider = impl().ProxyAt(result.m_collisionObject).collider;
    hit.distance = result.m_closestHitFraction * kRayLength;
    return hit;
  }

 private:
  // A depth-first maze: every cell starts walled in; the walk knocks down walls between cells.
  void Carve(std::mt19937& rng) {
    std::vector<bool> visited(kCells * kCells, false);
    // eastWall[x][z]: between (x, z) and (x + 1, z); northWall between (x, z) and (x, z + 1).
    std::vector<bool> eastWall(kCells * kCells, true), northWall(kCells * kCells, true);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    visited[0] = true;
    while (!stack.empty()) {
      auto [x, z] = stack.back();
      std::vector<std::pair<int, int>> next;
      for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int nx = x + dx, nz = z + dz;
        if (nx >= 0 && nz >= 0 && nx < kCells && nz < kCells && !visited[nz * kCells + nx]) {
          next.emplace_back(nx, nz);
        }
      }
      if (next.empty()) {
        stack.pop_back();
        continue;
      }
      auto [nx, nz] = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(rng)];
      if (nx != x) eastWall[z * kCells + std::min(x, nx)] = false;
      else northWall[std::min(z, nz) * kCells + x] = false;
      visited[nz * kCells + nx] = true;
      stack.emplace_back(nx, nz);
    }
    // Walls run a thickness past the cell so corners are closed.
    const Vector3 alongZ(kWallThickness, kWallHeight, kCellSize + kWallThickness);
    const Vector3 alongX(kCellSize + kWallThickness, kWallHeight, kWallThickness);
    for (int z = 0; z < kCells; ++z) {
      for (int x = 0; x < kCells; ++x) {
        Vector3 c = CellCenter(x, z) + Vector3(0, kWallHeight / 2, 0);
        if (eastWall[z * kCells + x]) Wall(c + Vector3(kCellSize / 2, 0, 0), alongZ);
        if (northWall[z * kCells + x]) Wall(c + Vector3(0, 0, kCellSize / 2), alongX);
        if (x == 0) Wall(c - Vector3(kCellSize / 2, 0, 0), alongZ);
        if (z == 0) Wall(c - Vector3(0, 0, kCellSize / 2), alongX);
      }
    }
  }
  void Wall(const Vector3& center, const Vector3& size) {
    auto& wall = world_.CreateGameObject("Wall");
    wall.transform().SetPosition(center);
    wall.AddComponent<engine::BoxCollider>().size = size;
  }

  engine::World world_;
  std::vector<Ray> rays_;
};

// Where the exact test meets a given collider along the ray, if it does.
std::optional<float> ExactDistance(const Ray& ray, const engine::Collider* collider) {
  for (const auto& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, kRayLength)) {
    if (hit.collider == collider) return hit.distance;
  }
  return std::nullopt;
}

// Whether Bullet's pick is, measured exactly, as near as ours within its accuracy (walls
// overlap at corners).
bool Tie(const Ray& ray, const engine::RaycastHit& ours, const engine::RaycastHit& stock) {
  auto exact = ExactDistance(ray, stock.collider);
  return exact && *exact - ours.distance < 0.01f;
}

// Whether the ray only touches an edge of the collider Bullet says it hit, or passes it within
// kGraze, so that the exact test does not count it.
constexpr float kGraze = 0.06f;  // Bullet's 0.04 box margin and its cast tolerance
bool Grazes(Maze& maze, const Ray& ray, const engine::RaycastHit& stock) {
  if (ExactDistance(ray, stock.collider)) return false;
  const engine::ColliderProxy* proxy = maze.impl().ProxyOf(*stock.collider);
  float nearest = 1e9f;
  for (float t = stock.distance - 0.2f; t < stock.distance + 0.2f; t += 0.001f) {
    nearest = std::min(nearest, engine::physics::DistanceToShape(ray.origin + ray.direction * t,
                                                                 proxy->shape));
  }
  return nearest < kGraze;
}

Maze& SharedMaze() {
  static Maze* maze = [] {
    auto* m = new Maze();
    // The two paths must agree before their speed means anything. Bullet's per-shape ray test
    // is an iterative cast: it places hits up to a hundredth off the surface, and reports rays
    // that pass within about its collision margin of an edge as hits. Where two walls overlap
    // at the hit point either one is the same hit.
    int hits = 0, grazes = 0, differ = 0;
    float largestOffSurface = 0.f;
    for (const Ray& ray : m->rays()) {
      auto ours = m->Ours(ray);
      auto stock = m->Stock(ray);
      hits += ours.has_value();
      if (!ours && !stock) continue;
      if (stock && (!ours || stock->collider != ours->collider) && Grazes(*m, ray, *stock)) {
        ++grazes;
        continue;
      }
      if (ours.has_value() != stock.has_value()) {
        ++differ;
        continue;
      }
      float gap = std::abs(ours->distance - stock->distance);
      // How far off the surface Bullet's point is: at a grazing angle a small error along the
      // surface is a large one along the ray.
      float offSurface = gap * std::abs(glm::dot(ray.direction, ours->normal));
      largestOffSurface = std::max(largestOffSurface, offSurface);
      if (offSurface > 0.01f || (ours->collider != stock->collider && !Tie(ray, *ours, *stock))) {
        ++differ;
      }
    }
    std::printf("maze: %d rays, %d hits; %d differ from Bullet's rayTest, %d more where Bullet "
                "counts a ray passing an edge within %.2f as a hit; its points lie within %.4f "
                "of ours\n",
                kRays, hits, differ, grazes, kGraze, largestOffSurface);
    return m;
  }();
  return *maze;
}

void BM_RaysOurs(benchmark::State& state) {
  Maze& maze = SharedMaze();
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& ray : maze.rays()) hits += maze.Ours(ray).has_value();
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaysOurs)->Unit(benchmark::kMillisecond);

void BM_RaysBulletStock(benchmark::State& state) {
  Maze& maze = SharedMaze();
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& ray : maze.rays()) hits += maze.Stock(ray).has_value();
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaysBulletStock)->Unit(benchmark::kMillisecond);

// Sweeps of a character's capsule (radius 0.5 grown by its 0.08 skin, 2 high) one unit along
// the sight rays: how the mover probes the maze.
constexpr float kSweepLength = 1.f;
constexpr float kSweepRadius = 0.58f;
constexpr float kSweepHalfSegment = 0.5f;

void BM_CapsuleSweepBullet(benchmark::State& state) {
  Maze& maze = SharedMaze();
  btCapsuleShape capsule(kSweepRadius, kSweepHalfSegment * 2);
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& ray : maze.rays()) {
      Vector3 start = ray.origin - Vector3(0, 0.5f, 0);
      Vector3 end = start + Vector3(ray.direction.x, 0, ray.direction.z) * kSweepLength;
      btCollisionWorld::ClosestConvexResultCallback result(ToBullet(start), ToBullet(end));
      result.m_collisionFilterGroup = engine::kStaticGroup | engine::kActiveGroup;
      maze.impl().collisionWorld.convexSweepTest(
          &capsule, btTransform(btMatrix3x3::getIdentity(), ToBullet(start)),
          btTransform(btMatrix3x3::getIdentity(), ToBullet(end)), result);
      hits += result.hasHit();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_CapsuleSweepBullet)->Unit(benchmark::kMillisecond);

// The character mover's own sweep: exact for the maze's boxes and the standing capsules.
void BM_CapsuleSweepAnalytic(benchmark::State& state) {
  Maze& maze = SharedMaze();
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& ray : maze.rays()) {
      Vector3 start = ray.origin - Vector3(0, 0.5f, 0);
      Vector3 direction = glm::normalize(Vector3(ray.direction.x, 0, ray.direction.z));
      hits += maze.impl()
                  .SweepCapsule({start, kSweepHalfSegment, kSweepRadius}, direction, kSweepLength,
                                nullptr)
                  .has_value();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_CapsuleSweepAnalytic)->Unit(benchmark::kMillisecond);

// A frame of the maze where nothing moves: what the level costs just by being there.
void BM_StillFrame(benchmark::State& state) {
  Maze& maze = SharedMaze();
  for (auto _ : state) maze.world().Step(kFrame);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);

// Twenty characters walking the maze a frame at a time, each with one Move per frame.
void BM_CharacterMove(benchmark::State& state) {
  Maze& maze = SharedMaze();
  std::vector<engine::CharacterController*> walkers;
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> cell(0, kCells - 1);
  for (int i = 0; i < 20; ++i) {
    auto& object = maze.world().CreateGameObject("Walker");
    object.transform().SetPosition(CellCenter(cell(rng), cell(rng)) + Vector3(0, 0.1f, 0));
    auto& controller = object.AddComponent<engine::CharacterController>();
    controller.center = Vector3(0, 1, 0);
    walkers.push_back(&controller);
  }
  std::uniform_real_distribution<float> angle(0.f, 6.2831853f);
  std::vector<Vector3> headings;
  for (size_t i = 0; i < walkers.size(); ++i) {
    float a = angle(rng);
    headings.emplace_back(std::sin(a) * 4.f, -2.f, std::cos(a) * 4.f);
  }
  maze.world().Step(kFrame);  // the walkers join the world as they would in a level
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      // Turn every second so walkers keep meeting walls and corners.
      if (frame % 60 == 0) headings[i] = Vector3(headings[i].z, -2.f, -headings[i].x);
      walkers[i]->Move(headings[i] * kFrame);
    }
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(walkers.size()));
  for (auto* controller : walkers) maze.world().DestroyImmediate(controller->gameObject());
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
