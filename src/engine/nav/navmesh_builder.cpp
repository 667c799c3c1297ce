/*
 * Builds a level's walkable ground as a grid of independent tiles joined in one Detour mesh.
 * BuildDetourMesh checks the input, lays the grid over the triangles' bounds, sorts triangles into
 * the tiles they reach, and lets several threads run BuildTile. BuildTile takes a tile from voxels
 * through regions and contours to packed Detour bytes. Workers read shared inputs and write to
 * slots of their own tile, so an atomic counter is enough coordination. The calling thread then
 * adds the tiles in grid order, and the first error in that order ends the build with null.
 */
#include "engine/nav/navmesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

#include <glm/geometric.hpp>

namespace engine::nav {
namespace {

// Detour polygons hold at most six vertices, and dtCreateNavMeshData rejects a larger value.
constexpr int kMaxVertsPerPoly = 6;
// Tiles keep each polygon-building step small (its triangulation grows steeply with contour
// length) and a tile's vertices within Detour's 16-bit indices.
constexpr int kTileCells = 64;
constexpr int kMaxBuildThreads = 8;
// Past this many cells a build would take minutes and gigabytes.
constexpr int64_t kMaxGridCells = int64_t(4096) * 4096;
constexpr float kMergeRegionArea = 20.f;  // square units; smaller regions join a neighbour
// In world units; BaseConfig turns it into cells, so a 0.25 voxel gives 48.
constexpr float kMaxEdgeLength = 12.f;
constexpr float kMaxSimplificationError = 1.3f;  // cells
constexpr unsigned short kWalkableFlag = 1 << 0;  // poly flags are area bits

// Keeps the first error Recast reports, to hand back to the caller.
class BuildContext : public rcContext {
 public:
  // rcContext drops messages before they reach doLog unless logging is on, so firstError depends
  // on this true.
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, length);
  }
};

// Each Recast type has its own free function, which also releases the arrays inside it. The
// overloads let one RecastPtr alias serve all of them, so early returns in BuildTile leak nothing.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// `step` finishes the sentence, as in "failed while tracing contours", and Recast's own message
// follows when one was logged.
std::string Failed(const char* step, const BuildContext& context) {
  std::string text = std::string("navigation mesh build failed while ") + step;
  if (!context.firstError.empty()) text += ": " + context.firstError;
  return text;
}

// Faces whose normal is within the slope limit of straight up can be walked on.
std::vector<unsigned char> WalkableAreas(const std::vector<Vector3>& triangles, float slope) {
  // Comparing the normal's upward part with a cosine avoids an acos per face: a 60 degree limit
  // gives 0.5, so a normal with y = 0.6 passes and one with y = 0.4 does not.
  const float minUp = std::cos(glm::radians(slope));
  std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    const Vector3& a = triangles[3 * t];
    Vector3 normal = glm::cross(triangles[3 * t + 1] - a, triangles[3 * t + 2] - a);
    float length = glm::length(normal);
    // Zero-area triangles are kept from dividing by zero, and faces that look down have a negative
    // y. Both stay RC_NULL_AREA but are still rasterized, so they can block ground without being
    // ground.
    if (length > 0.f && normal.y / length > minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

// The parts of Recast's configuration every tile shares.
rcConfig BaseConfig(const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.voxelSize;
  cfg.ch = s.voxelSize * 0.5f;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so voxels never make the agent smaller or
  // more able than asked. With a 0.25 voxel, ch is 0.125: height 1.8 becomes 15 steps, climb 0.4
  // becomes 3, radius 0.6 becomes 3 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = kMaxSimplificationError;
  // Areas divide by the square of the cell size: at a 0.25 voxel, the 20 square units of
  // kMergeRegionArea become 320 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.tileSize = kTileCells;
  // Each tile sees a margin of its neighbours, so its edges erode and join as one mesh would.
  cfg.borderSize = cfg.walkableRadius + 3;
  // The margin lies on both sides: a radius of 3 cells gives a border of 6 and a grid of 64 + 12 =
  // 76 cells.
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  return cfg;
}

// The smallest number of bits that can number `count` things: 160 needs 8, since 128 is too few
// and 256 is enough; 1 needs 0.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// One tile's Detour data from the triangles that reach into it; null data when the tile has
// nothing walkable, `error` set when Recast fails.
struct TileData {
  // Allocated by Detour and held raw: it must either pass to the mesh through addTile or be
  // released with dtFree.
  unsigned char* data = nullptr;
  int size = 0;
};

// Each Recast stage reads the one before it, so their order is fixed. A failure fills `error`; a
// tile without ground returns with `out` and `error` untouched. Results go through those two
// references alone, which lets tiles run in parallel.
void BuildTile(BuildContext& ctx, const rcConfig& cfg, const NavMeshBuildSettings& settings,
               const std::vector<float>& soup, const std::vector<unsigned char>& areas,
               int tileX, int tileZ, TileData& out, std::string& error) {
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    error = Failed("allocating the voxel grid", ctx);
    return;
  }
  if (!rcRasterizeTriangles(&ctx, soup.data(), areas.data(), static_cast<int>(areas.size()),
                            *solid, cfg.walkableClimb)) {
    error = Failed("rasterizing the level", ctx);
    return;
  }
  // This filter makes low obstacles within climbing height walkable, while the next two remove
  // ledges and spots with too little headroom. Run after them, it could bring back spans they had
  // ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                             *solid, *compact)) {
    error = Failed("compacting the voxel grid", ctx);
    return;
  }
  // The compact grid now holds what the later stages need, and freeing the voxels early matters
  // when several tiles are in memory at once.
  solid.reset();
  // Erosion pulls the ground back by the agent's radius, so a path for its centre keeps its body
  // off the walls. It must come before the distance field, from which the regions are grown.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
      !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = Failed("partitioning the walkable area", ctx);
    return;
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *contours)) {
    error = Failed("tracing contours", ctx);
    return;
  }
  // No contours means no ground in this tile, which is normal, so it leaves without an error.
  if (contours->nconts == 0) return;
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    error = Failed("building polygons", ctx);
    return;
  }
  if (polys->npolys == 0) return;
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    error = Failed("building the height detail", ctx);
    return;
  }
  // Recast's walkable marker becomes area 0, with the matching bit 0 as its flag. Detour's
  // standard filter needs a shared flag bit, so a polygon left with flags 0 would be invisible to
  // queries.
  for (int i = 0; i < polys->npolys; ++i) {
    if (polys->areas[i] == RC_WALKABLE_AREA) {
      polys->areas[i] = 0;
      polys->flags[i] = kWalkableFlag;
    }
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour wants these in world units, so they come from the settings and not from cfg's cell
  // counts.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  params.tileX = tileX;
  params.tileY = tileZ;
  // Recast has already cut the border off these bounds, and vertices count from bmin. Using cfg's
  // bounds here would shift the tile by its margin.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    error = "a navigation mesh tile could not be packed (" + std::to_string(polys->nverts) +
            " vertices)";
  }
}

}  // namespace

// Defined here because the header just forward-declares dtNavMesh. Detour allocated the mesh, so
// Detour must free it, along with the tile data it has taken over.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

// `error` is overwritten at the start and is empty on return exactly when a mesh is returned. The
// assembly loop at the end relies on it being empty after the checks.
DetourMeshPtr BuildDetourMesh(const std::vector<Vector3>& triangles,
                              const NavMeshBuildSettings& settings, std::string& error) {
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as float triples");
  error = settings.Validate();
  if (!error.empty()) return nullptr;
  if (triangles.size() < 3 || triangles.size() % 3 != 0) {
    error = "no static solid geometry to build a navigation mesh from";
    return nullptr;
  }
  // A NaN or infinity would spoil the bounds, and with them the grid size and the float-to-int
  // casts that choose tiles.
  for (const Vector3& v : triangles) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = "the level geometry has a vertex that is not a finite number";
      return nullptr;
    }
  }

  float bmin[3], bmax[3];
  rcCalcBounds(&triangles[0].x, static_cast<int>(triangles.size()), bmin, bmax);
  bmax[1] += settings.agentHeight;  // room to stand on the highest floor
  const rcConfig base = BaseConfig(settings);
  int gridWidth = 0, gridDepth = 0;
  rcCalcGridSize(bmin, bmax, base.cs, &gridWidth, &gridDepth);
  // Widened before multiplying, because a grid of 70000 by 70000 cells already overflows an int.
  if (int64_t(gridWidth) * gridDepth > kMaxGridCells) {
    error = "the level is too large for a voxel size of " + std::to_string(settings.voxelSize) +
            " (" + std::to_string(gridWidth) + " x " + std::to_string(gridDepth) + " cells)";
    return nullptr;
  }
  // Recast stores span heights in 13 bits. At a 0.25 voxel a step is 0.125, so the limit of 8191
  // steps is a little under 1024 units.
  if ((bmax[1] - bmin[1]) / base.ch >= RC_SPAN_MAX_HEIGHT) {
    error = "the level is too tall for a voxel size of " + std::to_string(settings.voxelSize) +
            " (from y = " + std::to_string(bmin[1]) + " to " + std::to_string(bmax[1]) + ")";
    return nullptr;
  }
  // Rounds up so a partial tile still covers the far edge: 1000 cells need 16 tiles, not 15.
  const int tilesX = (gridWidth + base.tileSize - 1) / base.tileSize;
  const int tilesZ = (gridDepth + base.tileSize - 1) / base.tileSize;
  const float tileWorld = base.tileSize * base.cs;

  dtNavMeshParams meshParams{};
  rcVcopy(meshParams.orig, bmin);
  meshParams.tileWidth = meshParams.tileHeight = tileWorld;
  // With 160 tiles, BitsFor gives 8, which leaves 14 bits, or 16384 polygons per tile. More tiles
  // mean fewer polygons in each.
  meshParams.maxTiles = tilesX * tilesZ;
  // Polygon references share 22 bits between the tile and the polygon within it.
  meshParams.maxPolys = 1 << (22 - BitsFor(meshParams.maxTiles));
  DetourMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&meshParams))) {
    error = "the navigation mesh could not be set up";
    return nullptr;
  }

  // Each tile rasterizes only the triangles that reach into it (with its margin).
  const std::vector<unsigned char> areas = WalkableAreas(triangles, settings.agentSlope);
  std::vector<std::vector<int>> perTile(size_t(tilesX) * tilesZ);
  const float margin = base.borderSize * base.cs;
  for (int t = 0; t < static_cast<int>(areas.size()); ++t) {
    float lowX = INFINITY, highX = -INFINITY, lowZ = INFINITY, highZ = -INFINITY;
    for (int k = 0; k < 3; ++k) {
      const Vector3& v = triangles[3 * t + k];
      lowX = std::min(lowX, v.x), highX = std::max(highX, v.x);
      lowZ = std::min(lowZ, v.z), highZ = std::max(highZ, v.z);
    }
    auto tileOf = [&](float value, float origin, int count) {
      // The margin can reach past the grid, and a vertex on the far edge falls one tile beyond it:
      // with 16-unit tiles and a 32-unit level, 32 gives index 2, clamped to 1.
      return std::clamp(static_cast<int>(std::floor((value - origin) / tileWorld)), 0, count - 1);
    };
    const int firstX = tileOf(lowX - margin, bmin[0], tilesX);
    const int lastX = tileOf(highX + margin, bmin[0], tilesX);
    const int firstZ = tileOf(lowZ - margin, bmin[2], tilesZ);
    const int lastZ = tileOf(highZ + margin, bmin[2], tilesZ);
    // With a 1.5 margin, a triangle from x = 12 to 15 reaches 16.5, so tile 1 gets it as well as
    // tile 0. The index runs row by row, and the workers undo it with % and /.
    for (int z = firstZ; z <= lastZ; ++z) {
      for (int x = firstX; x <= lastX; ++x) perTile[size_t(z) * tilesX + x].push_back(t);
    }
  }

  // Tiles are independent: workers build them in any order, the mesh takes them in grid
  // order, so the result is the same however many threads there are.
  const int tileCount = tilesX * tilesZ;
  // Sized before the threads start, so no slot moves while workers write to their own.
  std::vector<TileData> built(tileCount);
  std::vector<std::string> errors(tileCount);
  std::atomic<int> nextTile{0};
  auto work = [&] {
    BuildContext ctx;
    std::vector<float> soup;
    std::vector<unsigned char> soupAreas;
    // The atomic increment hands each tile to one worker, and a slow tile does not hold up the
    // others.
    for (int i = nextTile++; i < tileCount; i = nextTile++) {
      const std::vector<int>& own = perTile[i];
      if (own.empty()) continue;
      soup.clear();
      soupAreas.clear();
      for (int t : own) {
        for (int k = 0; k < 3; ++k) {
          const Vector3& v = triangles[3 * t + k];
          soup.insert(soup.end(), {v.x, v.y, v.z});
        }
        soupAreas.push_back(areas[t]);
      }
      const int x = i % tilesX, z = i / tilesX;
      rcConfig cfg = base;
      // The bounds must span exactly cfg.width cells, margin included. All tiles share the level's
      // y range, so their heights fall on the same steps and their edges can meet.
      cfg.bmin[0] = bmin[0] + x * tileWorld - margin;
      cfg.bmin[1] = bmin[1];
      cfg.bmin[2] = bmin[2] + z * tileWorld - margin;
      cfg.bmax[0] = bmin[0] + (x + 1) * tileWorld + margin;
      cfg.bmax[1] = bmax[1];
      cfg.bmax[2] = bmin[2] + (z + 1) * tileWorld + margin;
      BuildTile(ctx, cfg, settings, soup, soupAreas, x, z, built[i], errors[i]);
    }
  };
  // hardware_concurrency may report 0, which becomes 1. Sixteen cores and five tiles give five
  // workers.
  const int workers =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                 std::min(kMaxBuildThreads, tileCount));
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread runs `work` too; the joins below make the results
  // ready to read.
  for (int w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();

  int tilesWithGround = 0;
  // The loop goes on after an error because later tiles may still hold data that must be freed.
  for (int i = 0; i < tileCount; ++i) {
    if (error.empty() && !errors[i].empty()) error = errors[i];
    if (!built[i].data) continue;
    if (!error.empty()) {
      dtFree(built[i].data);
    } else if (dtStatusFailed(
                   mesh->addTile(built[i].data, built[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(built[i].data);
      error = "a navigation mesh tile could not be added";
    } else {
      ++tilesWithGround;
    }
  }
  if (!error.empty()) return nullptr;
  if (tilesWithGround == 0) {
    error = "the level has no walkable ground wide and tall enough for the agent";
    return nullptr;
  }
  return mesh;
}

}  // namespace engine::nav
