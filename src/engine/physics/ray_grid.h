#pragma once
// The queries' broadphase: every collider's box filed in square columns of the ground plane, walked
// along a ray's path cell by cell, nearest first. Unlike a tree it does not wear down as
// characters move (a move only refiles one entry), and it keeps the boxes it tests side by side
// in memory. Entries wider than a few cells (a level's floor) and those outside the covered
// area go in a list every query tests. Boxes that overlap a query's box are found the same way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/math/types.h"

namespace engine::physics {

class RayGrid {
 public:
  static constexpr float kCellSize = 2.f;

  // Files (or refiles) entry `id` under the box [min, max]; ids are small and dense (slots).
  void Set(int id, const Vector3& min, const Vector3& max);
  void Remove(int id);

  // Calls `visit(id, enter)` for each entry whose box the ray (unit `direction`) enters within
  // `reach()`, once each, cell by cell from the origin; `reach` may shrink as hits are found, and
  // cells beyond it are not walked. An entry's box may be visited a little past its true first
  // hit: the caller decides the exact hit.
  template <typename Visit, typename Reach>
  void Walk(const Vector3& origin, const Vector3& direction, Visit&& visit, Reach&& reach);

  // Calls `visit(id)` once for each entry whose box overlaps [min, max].
  template <typename Visit>
  void Overlap(const Vector3& min, const Vector3& max, Visit&& visit);

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Vector3 min{0.f}, max{0.f};
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // the cells it is filed in (empty: not filed)
    bool large = false;
    bool used = false;
    uint32_t seen = 0;  // the walk that last visited it
  };
  struct Cell {
    std::vector<int> ids;
  };

  Cell& CellAt(int x, int z) { return cells_[static_cast<size_t>((z - originZ_) * width_ + (x - originX_))]; }
  bool Covers(int x0, int z0, int x1, int z1) const {
    return x0 >= originX_ && z0 >= originZ_ && x1 < originX_ + width_ && z1 < originZ_ + depth_;
  }
  void File(int id);
  void Unfile(int id);
  // Starts a walk or an overlap: every entry is unseen again.
  void NextQuery() {
    if (++walk_ == 0) {
      for (Entry& e : entries_) e.seen = 0;
      walk_ = 1;
    }
  }
  // Makes the covered area hold the cells [x0, x1] x [z0, z1] too, refiling everything.
  void Grow(int x0, int z0, int x1, int z1);
  // The ray's entry into the box, or false when it misses it within `limit`.
  static bool Enters(const Entry& e, const Vector3& origin, const Vector3& inverse, float limit,
                     float& enter);

  std::vector<Entry> entries_;
  std::vector<int> large_;
  std::vector<Cell> cells_;
  int originX_ = 0, originZ_ = 0, width_ = 0, depth_ = 0;
  uint32_t walk_ = 0;
};

template <typename Visit, typename Reach>
void RayGrid::Walk(const Vector3& origin, const Vector3& direction, Visit&& visit, Reach&& reach) {
  NextQuery();
  Vector3 inverse;
  for (int i = 0; i < 3; ++i) {
    // A huge finite inverse keeps 0 * inverse at 0 for rays along an axis plane.
    inverse[i] = direction[i] == 0.f ? 1e30f : 1.f / direction[i];
  }
  auto test = [&](int id) {
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.seen == walk_) return;
    e.seen = walk_;
    float enter;
    if (Enters(e, origin, inverse, reach(), enter)) visit(id, enter);
  };
  for (size_t i = 0; i < large_.size(); ++i) test(large_[i]);
  if (width_ == 0) return;

  // The part of the ray over the covered area, then the cells along it (2D DDA on x and z).
  const float lowX = static_cast<float>(originX_) * kCellSize, lowZ = static_cast<float>(originZ_) * kCellSize;
  const float highX = lowX + static_cast<float>(width_) * kCellSize;
  const float highZ = lowZ + static_cast<float>(depth_) * kCellSize;
  float t0 = 0.f, t1 = reach();
  for (auto [o, inv, lo, hi] : {std::tuple{origin.x, inverse.x, lowX, highX},
                                std::tuple{origin.z, inverse.z, lowZ, highZ}}) {
    float a = (lo - o) * inv, b = (hi - o) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (!(t0 <= t1)) return;
  const float startX = origin.x + direction.x * t0, startZ = origin.z + direction.z * t0;
  int x = std::clamp(static_cast<int>(std::floor(startX / kCellSize)), originX_, originX_ + width_ - 1);
  int z = std::clamp(static_cast<int>(std::floor(startZ / kCellSize)), originZ_, originZ_ + depth_ - 1);
  const int stepX = direction.x > 0.f ? 1 : (direction.x < 0.f ? -1 : 0);
  const int stepZ = direction.z > 0.f ? 1 : (direction.z < 0.f ? -1 : 0);
  // The ray's distance where it crosses into the next column along each axis.
  auto next = [](float o, float inv, int cell, int step) {
    if (step == 0) return 1e30f;
    const float edge = static_cast<float>(cell + (step > 0 ? 1 : 0)) * kCellSize;
    return (edge - o) * inv;
  };
  float nextX = next(origin.x, inverse.x, x, stepX), nextZ = next(origin.z, inverse.z, z, stepZ);
  const float deltaX = stepX == 0 ? 1e30f : kCellSize * std::abs(inverse.x);
  const float deltaZ = stepZ == 0 ? 1e30f : kCellSize * std::abs(inverse.z);
  float enter = t0;
  while (enter <= reach()) {
    for (int id : CellAt(x, z).ids) test(id);
    if (nextX < nextZ) {
      enter = nextX;
      nextX += deltaX;
      x += stepX;
      if (x < originX_ || x >= originX_ + width_) return;
    } else {
      if (stepZ == 0) return;
      enter = nextZ;
      nextZ += deltaZ;
      z += stepZ;
      if (z < originZ_ || z >= originZ_ + depth_) return;
    }
  }
}

template <typename Visit>
void RayGrid::Overlap(const Vector3& min, const Vector3& max, Visit&& visit) {
  NextQuery();
  auto test = [&](int id) {
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.seen == walk_) return;
    e.seen = walk_;
    if (e.min.x <= max.x && e.max.x >= min.x && e.min.y <= max.y && e.max.y >= min.y &&
        e.min.z <= max.z && e.max.z >= min.z) {
      visit(id);
    }
  };
  for (size_t i = 0; i < large_.size(); ++i) test(large_[i]);
  if (width_ == 0 || !(min.x <= max.x && min.z <= max.z)) return;
  const auto cell = [](float v, int low, int count) {
    const float c = std::floor(v / kCellSize);
    return static_cast<int>(std::clamp(c, static_cast<float>(low), static_cast<float>(low + count - 1)));
  };
  const int x0 = cell(min.x, originX_, width_), x1 = cell(max.x, originX_, width_);
  const int z0 = cell(min.z, originZ_, depth_), z1 = cell(max.z, originZ_, depth_);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      for (int id : CellAt(x, z).ids) test(id);
    }
  }
}

}  // namespace engine::physics
