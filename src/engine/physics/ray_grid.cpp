#include "engine/physics/ray_grid.h"

#include "engine/math/ray_slab.h"

namespace engine::physics {
namespace {

// Wider than this many cells, an entry is tested by every ray instead of filed (a floor).
constexpr int kMostCells = 64;
// The covered area never grows past this many cells a side; what lies beyond goes in the list.
constexpr int kMostSide = 1024;
// Room left around the covered area when it grows, so a level's entries fit at once.
constexpr int kGrowMargin = 8;

int CellOf(float v) { return static_cast<int>(std::floor(v / RayGrid::kCellSize)); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void RayGrid::Set(int id, const Vector3& min, const Vector3& max) {
  if (id < 0) return;
  if (static_cast<size_t>(id) >= entries_.size()) entries_.resize(static_cast<size_t>(id) + 1);
  Entry& e = entries_[static_cast<size_t>(id)];
  if (e.used) Unfile(id);
  e.used = true;
  e.min = min;
  e.max = max;
  File(id);
}

void RayGrid::Remove(int id) {
  if (id < 0 || static_cast<size_t>(id) >= entries_.size() || !entries_[static_cast<size_t>(id)].used) return;
  Unfile(id);
  entries_[static_cast<size_t>(id)].used = false;
}

void RayGrid::File(int id) {
  Entry& e = entries_[static_cast<size_t>(id)];
  e.large = true;
  e.x1 = e.z1 = -1;
  e.x0 = e.z0 = 0;
  if (Finite(e.min) && Finite(e.max) && std::abs(e.min.x) < 1e6f && std::abs(e.max.x) < 1e6f &&
      std::abs(e.min.z) < 1e6f && std::abs(e.max.z) < 1e6f) {
    const int x0 = CellOf(e.min.x), z0 = CellOf(e.min.z), x1 = CellOf(e.max.x), z1 = CellOf(e.max.z);
    if (x1 - x0 < kMostCells && z1 - z0 < kMostCells) {
      if (!Covers(x0, z0, x1, z1)) Grow(x0, z0, x1, z1);
      if (Covers(x0, z0, x1, z1)) {
        e.large = false;
        e.x0 = x0;
        e.z0 = z0;
        e.x1 = x1;
        e.z1 = z1;
        for (int z = z0; z <= z1; ++z) {
          for (int x = x0; x <= x1; ++x) CellAt(x, z).ids.push_back(id);
        }
        return;
      }
    }
  }
  large_.push_back(id);
}

void RayGrid::Unfile(int id) {
  Entry& e = entries_[static_cast<size_t>(id)];
  if (e.large) {
    std::erase(large_, id);
    return;
  }
  for (int z = e.z0; z <= e.z1; ++z) {
    for (int x = e.x0; x <= e.x1; ++x) std::erase(CellAt(x, z).ids, id);
  }
}

void RayGrid::Grow(int x0, int z0, int x1, int z1) {
  int lowX = x0 - kGrowMargin, lowZ = z0 - kGrowMargin;
  int highX = x1 + kGrowMargin, highZ = z1 + kGrowMargin;
  if (width_ > 0) {
    lowX = std::min(lowX, originX_);
    lowZ = std::min(lowZ, originZ_);
    highX = std::max(highX, originX_ + width_ - 1);
    highZ = std::max(highZ, originZ_ + depth_ - 1);
  }
  if (highX - lowX + 1 > kMostSide || highZ - lowZ + 1 > kMostSide) return;
  originX_ = lowX;
  originZ_ = lowZ;
  width_ = highX - lowX + 1;
  depth_ = highZ - lowZ + 1;
  cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(depth_), Cell{});
  // Everything filed before goes in again; the list keeps what it had.
  for (size_t id = 0; id < entries_.size(); ++id) {
    Entry& e = entries_[id];
    if (!e.used || e.large || e.x1 < e.x0) continue;
    for (int z = e.z0; z <= e.z1; ++z) {
      for (int x = e.x0; x <= e.x1; ++x) CellAt(x, z).ids.push_back(static_cast<int>(id));
    }
  }
}

bool RayGrid::Enters(const Entry& e, const Vector3& origin, const Vector3& inverse, float limit,
                     float& enter) {
  return math::RayEntersBox(origin, inverse, e.min, e.max, limit, enter);
}

}  // namespace engine::physics
