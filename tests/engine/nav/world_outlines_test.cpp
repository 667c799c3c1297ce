// The debug view's outlines of a small level: its colliders, solid and trigger apart, and the
// navigation mesh's edges just above the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/nav/world_outlines.h"
#include "engine/physics/primitive_colliders.h"
#include "test_level.h"

namespace {

using engine::OutlineKind;
using engine::OutlineSegment;

std::map<OutlineKind, int> CountByKind(const std::vector<OutlineSegment>& segments) {
  std::map<OutlineKind, int> counts;
  for (const OutlineSegment& s : segments) ++counts[s.kind];
  return counts;
}

TEST(WorldOutlines, ListTheCollidersTheTriggersAndTheWalkableArea) {
  engine::World world;
  engine::GameObject& level = navtest::MakeLevel(world);
  navtest::AddDividingWall(level);
  navtest::AddBox(level, "Zone", {5, 1, 5}, {2, 2, 2})
      .GetComponent<engine::BoxCollider>()->isTrigger = true;

  const std::vector<OutlineSegment> segments = engine::WorldOutlines(world);
  std::map<OutlineKind, int> counts = CountByKind(segments);
  EXPECT_EQ(counts[OutlineKind::Solid], 24);  // two boxes of 12 edges
  EXPECT_EQ(counts[OutlineKind::Trigger], 12);
  EXPECT_GT(counts[OutlineKind::NavMesh], 0);
  for (const OutlineSegment& s : segments) {
    if (s.kind != OutlineKind::NavMesh) continue;
    // On the floor (top at 0), lifted clear of it, never on the wall's top at 3.
    EXPECT_GT(std::min(s.from.y, s.to.y), 0.f);
    EXPECT_LT(std::max(s.from.y, s.to.y), 1.f);
  }
}

TEST(WorldOutlines, AnInactiveLevelShowsNothing) {
  engine::World world;
  engine::GameObject& level = navtest::MakeLevel(world);
  level.SetActive(false);
  EXPECT_TRUE(engine::WorldOutlines(world).empty());
}

}  // namespace
