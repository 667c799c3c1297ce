#include "engine/nav/navmesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

namespace engine::nav {
namespace {

constexpr int kMaxVertsPerPoly = 6;
// A single-tile mesh indexes its vertices with 16 bits and its grid with ints; past this many
// cells the build would take seconds and hundreds of megabytes.
constexpr int64_t kMaxGridCells = int64_t(4096) * 4096;
constexpr float kMergeRegionArea = 20.f;  // square units; smaller regions join a neighbour
constexpr float kMaxEdgeLength = 12.f;
constexpr float kMaxSimplificationError = 1.3f;  // cells
constexpr unsigned short kWalkableFlag = 1 << 0;  // poly flags are area bits

// Keeps the first error Recast reports, to hand back to the caller.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, length);
  }
};

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

std::string Failed(const char* step, const BuildContext& context) {
  std::string text = std::string("navigation mesh build failed while ") + step;
  if (!context.firstError.empty()) text += ": " + context.firstError;
  return text;
}

// Faces whose normal is within the slope limit of straight up can be walked on.
std::vector<unsigned char> WalkableAreas(const std::vector<Vector3>& triangles, float slope) {
  const float minUp = std::cos(glm::radians(slope));
  std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    const Vector3& a = triangles[3 * t];
    Vector3 normal = glm::cross(triangles[3 * t + 1] - a, triangles[3 * t + 2] - a);
    float length = glm::length(normal);
    if (length > 0.f && normal.y / length > minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const std::vector<Vector3>& triangles) {
  rcConfig cfg{};
  cfg.cs = s.voxelSize;
  cfg.ch = s.voxelSize * 0.5f;
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = kMaxSimplificationError;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(&triangles[0].x, static_cast<int>(triangles.size()), cfg.bmin, cfg.bmax);
  // Room above the highest floor for an agent to stand on it.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

}  // namespace

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

DetourMeshPtr BuildDetourMesh(const std::vector<Vector3>& triangles,
                              const NavMeshBuildSettings& settings, std::string& error) {
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as float triples");
  error = settings.Validate();
  if (!error.empty()) return nullptr;
  if (triangles.size() < 3 || triangles.size() % 3 != 0) {
    error = "no static solid geometry to build a navigation mesh from";
    return nullptr;
  }
  for (const Vector3& v : triangles) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = "the level geometry has a vertex that is not a finite number";
      return nullptr;
    }
  }

  rcConfig cfg = MakeConfig(settings, triangles);
  if (int64_t(cfg.width) * cfg.height > kMaxGridCells) {
    error = "the level is too large for a voxel size of " + std::to_string(settings.voxelSize) +
            " (" + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells)";
    return nullptr;
  }

  BuildContext ctx;
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    error = Failed("allocating the voxel grid", ctx);
    return nullptr;
  }
  std::vector<unsigned char> areas = WalkableAreas(triangles, settings.agentSlope);
  if (!rcRasterizeTriangles(&ctx, &triangles[0].x, areas.data(), static_cast<int>(areas.size()),
                            *solid, cfg.walkableClimb)) {
    error = Failed("rasterizing the level", ctx);
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                             *solid, *compact)) {
    error = Failed("compacting the voxel grid", ctx);
    return nullptr;
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
      !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = Failed("partitioning the walkable area", ctx);
    return nullptr;
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *contours)) {
    error = Failed("tracing contours", ctx);
    return nullptr;
  }
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    error = Failed("building polygons", ctx);
    return nullptr;
  }
  if (polys->npolys == 0) {
    error = "the level has no walkable ground wide and tall enough for the agent";
    return nullptr;
  }
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    error = Failed("building the height detail", ctx);
    return nullptr;
  }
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
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "the navigation mesh has too many vertices (" + std::to_string(polys->nverts) +
            ") for one tile; use a larger voxel size";
    return nullptr;
  }
  DetourMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "the navigation mesh data could not be loaded";
    return nullptr;
  }
  return mesh;
}

}  // namespace engine::nav
