// The queries' grid against a plain test of every box: a walk must visit exactly the boxes the
// ray enters within its reach, and an overlap exactly the boxes that meet its box (each once),
// whatever their size, wherever they lie (inside the
// covered area, across its edge, far outside it), after moves and removals; and it must walk
// near cells first, so a shrinking reach stops it early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/pcg32.h"
#include "engine/physics/ray_grid.h"

namespace {

using engine::Vector3;
using engine::physics::RayGrid;

struct Box {
  Vector3 min{0.f}, max{0.f};
  bool live = false;
};

bool Enters(const Box& b, const Vector3& origin, const Vector3& direction, float limit) {
  float t0 = 0.f, t1 = limit;
  for (int i = 0; i < 3; ++i) {
    if (direction[i] == 0.f) {
      if (origin[i] < b.min[i] || origin[i] > b.max[i]) return false;
      continue;
    }
    float a = (b.min[i] - origin[i]) / direction[i], c = (b.max[i] - origin[i]) / direction[i];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

class RayGridAgreement : public ::testing::Test {
 protected:
  float Uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(random.Next() % 100000) / 100000.f;
  }
  void Place(int id, const Vector3& center, const Vector3& half) {
    if (boxes.size() <= static_cast<size_t>(id)) boxes.resize(static_cast<size_t>(id) + 1);
    boxes[static_cast<size_t>(id)] = {center - half, center + half, true};
    grid.Set(id, center - half, center + half);
  }
  // A box of a random kind: a character, a wall, a floor wider than the grid files, or one far
  // from everything else.
  void PlaceRandom(int id) {
    switch (random.Next() % 4) {
      case 0: Place(id, {Uniform(-30, 30), 1, Uniform(-30, 30)}, {0.5f, 1, 0.5f}); break;
      case 1: Place(id, {Uniform(-40, 40), 1.5f, Uniform(-40, 40)}, {Uniform(0.1f, 6), 1.5f, Uniform(0.1f, 6)}); break;
      case 2: Place(id, {Uniform(-5, 5), -0.5f, Uniform(-5, 5)}, {Uniform(60, 200), 0.5f, Uniform(60, 200)}); break;
      default: Place(id, {Uniform(-5000, 5000), 1, Uniform(-5000, 5000)}, {1, 1, 1}); break;
    }
  }
  void ExpectAgreement(int rays) {
    for (int r = 0; r < rays; ++r) {
      Vector3 origin{Uniform(-50, 50), Uniform(-1, 4), Uniform(-50, 50)};
      Vector3 direction{Uniform(-1, 1), Uniform(-0.3f, 0.3f), Uniform(-1, 1)};
      if (r % 10 == 0) direction = {0, -1, 0};  // straight down: one column only
      if (r % 10 == 1) direction = {1, 0, 0};   // along an axis
      direction = glm::normalize(direction);
      const float reach = r % 3 == 0 ? 1e4f : Uniform(0, 60);
      std::multiset<int> visited;
      grid.Walk(origin, direction, [&](int id, float) { visited.insert(id); }, [&] { return reach; });
      std::multiset<int> expected;
      for (size_t id = 0; id < boxes.size(); ++id) {
        if (boxes[id].live && Enters(boxes[id], origin, direction, reach)) expected.insert(static_cast<int>(id));
      }
      ASSERT_EQ(visited, expected) << "ray " << r;
    }
  }

  void ExpectOverlapAgreement(int queries) {
    for (int q = 0; q < queries; ++q) {
      const Vector3 center{Uniform(-50, 50), Uniform(-1, 4), Uniform(-50, 50)};
      const Vector3 half{Uniform(0, q % 5 == 0 ? 40.f : 2.f), Uniform(0, 2), Uniform(0, 2)};
      std::multiset<int> found;
      grid.Overlap(center - half, center + half, [&](int id) { found.insert(id); });
      std::multiset<int> expected;
      for (size_t id = 0; id < boxes.size(); ++id) {
        const Box& b = boxes[id];
        bool overlaps = b.live;
        for (int i = 0; i < 3; ++i) {
          overlaps = overlaps && b.min[i] <= center[i] + half[i] && b.max[i] >= center[i] - half[i];
        }
        if (overlaps) expected.insert(static_cast<int>(id));
      }
      ASSERT_EQ(found, expected) << "query " << q;
    }
  }

  engine::Pcg32 random{99};
  RayGrid grid;
  std::vector<Box> boxes;
};

TEST_F(RayGridAgreement, VisitsExactlyTheBoxesARayEntersOrABoxMeetsOnceEach) {
  for (int id = 0; id < 300; ++id) PlaceRandom(id);
  ExpectAgreement(250);
  ExpectOverlapAgreement(250);
}

TEST_F(RayGridAgreement, MovedAndRemovedBoxesAreFoundWhereTheyAreNow) {
  for (int id = 0; id < 200; ++id) PlaceRandom(id);
  for (int round = 0; round < 5; ++round) {
    for (int id = 0; id < 200; id += 3) PlaceRandom(id);  // moved, maybe to another kind
    for (int id = 1 + round; id < 200; id += 17) {
      grid.Remove(id);
      boxes[static_cast<size_t>(id)].live = false;
    }
    ExpectAgreement(60);
    ExpectOverlapAgreement(60);
  }
}

TEST(RayGrid, WalksNearCellsFirstAndStopsPastTheReach) {
  RayGrid grid;
  for (int i = 0; i < 20; ++i) {
    const float x = static_cast<float>(i) * 5.f;
    grid.Set(i, {x, 0, -1}, {x + 1, 2, 1});
  }
  std::vector<int> order;
  float reach = 1000.f;
  grid.Walk({-3, 1, 0}, {1, 0, 0},
            [&](int id, float enter) {
              order.push_back(id);
              reach = std::min(reach, enter + 1.f);  // a hit in each box found
            },
            [&] { return reach; });
  // The first box ends the walk: nothing beyond its cells is looked at.
  EXPECT_EQ(order, std::vector<int>{0});
}

}  // namespace
