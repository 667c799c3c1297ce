/*
 * Turns triangles into a Detour navigation mesh and answers nearest-point, random-point and path
 * queries on it. Build makes the mesh, attaches the query object and, when anchors are given,
 * clears the flags of polygons not linked to them. Queries go through a filter that needs a
 * matching flag, so a cleared polygon drops out of them without being removed from the mesh.
 * Nearest-point lookups are the common first step: random points and paths start from the polygon
 * they find. The const queries share one dtNavMeshQuery whose search nodes are overwritten by each
 * search, so they must not run at the same time.
 */
#include "engine/nav/nav_mesh_data.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <glm/geometric.hpp>

#include "engine/core/random.h"

namespace engine {
namespace {

// Caps the nodes one path search may open. A search that runs out yields the path to the polygon
// it found closest to the target, which CalculatePath reports as partial.
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 512;
// Detour's draw must stay below 1; the engine's random value includes 1.
constexpr float kBelowOne = 0.99999994f;
// A random point drawn from a polygon that only touches the circle may fall outside it.
constexpr int kRandomPointTries = 16;
constexpr float kFarthestSample = 1e6f;

float DrawUnit() { return std::min(Random::value(), kBelowOne); }

// Detour compares these bits with a polygon's flags, not with its area number, so an area mask
// works only while the flags carry the area's bit. AllAreas (-1) becomes 0xffff, which accepts a
// polygon with at least one flag set; flags of 0 match no mask.
dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

// The closest point over every polygon the search box touches.
class NearestCollector : public dtPolyQuery {
 public:
  // Both the query and the point are kept by address, so they must outlive the collector.
  NearestCollector(const dtNavMeshQuery& query, const float* point)
      : query_(query), point_(point) {}
  // Detour may deliver the polygons in several batches; the best result is carried from one to the
  // next, so a collector serves a single search. On equal distances the polygon seen first stays.
  void process(const dtMeshTile* /*tile*/, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr))) continue;
      float distanceSqr = dtVdistSqr(point_, closest);
      if (distanceSqr < bestDistanceSqr) {
        bestDistanceSqr = distanceSqr;
        bestRef = refs[i];
        bestArea = polys[i]->getArea();
        dtVcopy(best, closest);
      }
    }
  }
  dtPolyRef bestRef = 0;
  int bestArea = 0;
  float best[3] = {0, 0, 0};
  float bestDistanceSqr = INFINITY;

 private:
  const dtNavMeshQuery& query_;
  const float* point_;
};

// The extents are half sizes: the box reaches that far to either side of the point. Finding no
// polygon is still a success for Detour, so the zero reference is what tells a miss.
bool FindNearest(const dtNavMeshQuery& query, const Vector3& point, const Vector3& extents,
                 const dtQueryFilter& filter, NearestCollector& found) {
  if (dtStatusFailed(query.queryPolygons(&point.x, &extents.x, &filter, &found))) return false;
  return found.bestRef != 0;
}

// Height (y) is ignored: (0, 0, 0) and (3, 10, 4) are 5 apart.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

NavMeshData::NavMeshData(nav::DetourMeshPtr mesh, const NavMeshBuildSettings& settings)
    : settings_(settings), mesh_(std::move(mesh)), query_(dtAllocNavMeshQuery()) {}

// Members are destroyed in reverse order of declaration, so the query, which points into the mesh,
// goes before the mesh does. Keep mesh_ declared ahead of query_.
NavMeshData::~NavMeshData() = default;

std::unique_ptr<NavMeshData> NavMeshData::Build(const std::vector<Vector3>& triangles,
                                                const NavMeshBuildSettings& settings,
                                                std::string& error) {
  nav::DetourMeshPtr mesh = nav::BuildDetourMesh(triangles, settings, error);
  if (!mesh) return nullptr;
  std::unique_ptr<NavMeshData> data(new NavMeshData(std::move(mesh), settings));
  if (!data->query_ || dtStatusFailed(data->query_->init(data->mesh_.get(), kMaxQueryNodes))) {
    error = "the navigation mesh query could not be set up";
    return nullptr;
  }
  if (!settings.walkableFrom.empty() && !data->KeepGroundJoinedToAnchors(error)) return nullptr;
  return data;
}

// Collects the polygons under the anchors, floods outward over the links, then clears the flags of
// the polygons the flood did not reach. An anchor with no mesh within an agent's height is
// skipped; the build fails only when that is true of all of them.
bool NavMeshData::KeepGroundJoinedToAnchors(std::string& error) {
  const dtNavMesh& mesh = *mesh_;
  std::vector<dtPolyRef> frontier;
  for (const Vector3& anchor : settings_.walkableFrom) {
    dtPolyRef ref = 0;
    NavMeshHit hit;
    if (NearestPolygon(anchor, settings_.agentHeight, nav_areas::AllAreas, ref, hit)) {
      frontier.push_back(ref);
    }
  }
  if (frontier.empty()) {
    error = "walkableFrom: no point of the walkable ground is within " +
            std::to_string(settings_.agentHeight) + " units of the anchor";
    return false;
  }
  // Flood over the polygons' links from the anchors' polygons.
  std::unordered_set<dtPolyRef> joined(frontier.begin(), frontier.end());
  while (!frontier.empty()) {
    const dtPolyRef ref = frontier.back();
    frontier.pop_back();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The lookup without validation is enough, since the references come from a query or from the
    // mesh's own links.
    mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    for (unsigned int link = poly->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
      const dtPolyRef next = tile->links[link].ref;
      // insert reports true only for a polygon not seen before, which keeps loops in the mesh from
      // running the flood forever.
      if (next && joined.insert(next).second) frontier.push_back(next);
    }
  }
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // A tile slot without a header holds no tile.
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      // The base reference has polygon index 0 in its low bits, so OR-ing in p gives the reference
      // of polygon p.
      const dtPolyRef ref = base | static_cast<dtPolyRef>(p);
      if (!joined.count(ref)) mesh_->setPolyFlags(ref, 0);
    }
  }
  return true;
}

// The default radius of 0.5 and height of 2 give half extents of (1, 2, 1).
Vector3 NavMeshData::placementExtents() const {
  return {settings_.agentRadius * 2.f, settings_.agentHeight, settings_.agentRadius * 2.f};
}

bool NavMeshData::NearestPolygon(const Vector3& point, float maxDistance, int areaMask,
                                 dtPolyRef& ref, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  ref = 0;
  // Written as a negation so that a NaN distance is refused along with negative ones. A NaN or
  // infinite coordinate makes the sum non-finite, so one test covers all three, including the
  // position of an unchecked miss.
  if (!(maxDistance >= 0.f) || !std::isfinite(point.x + point.y + point.z)) return false;
  // The box query needs a finite size; levels are far smaller than this.
  float reach = std::min(maxDistance, kFarthestSample);
  dtQueryFilter filter = FilterFor(areaMask);
  NearestCollector found(*query_, &point.x);
  if (!FindNearest(*query_, point, Vector3(reach), filter, found)) return false;
  float distance = std::sqrt(found.bestDistanceSqr);
  // The box reaches past the sphere of that radius: with maxDistance 1, a point offset by (0.9, 0,
  // 0.9) is inside the box but about 1.27 away. The outputs are filled only after this test, so a
  // miss leaves them at their defaults.
  if (distance > maxDistance) return false;
  ref = found.bestRef;
  hit.position = Vector3(found.best[0], found.best[1], found.best[2]);
  hit.distance = distance;
  hit.mask = 1 << found.bestArea;
  hit.hit = true;
  return true;
}

bool NavMeshData::SamplePosition(const Vector3& point, float maxDistance, int areaMask,
                                 NavMeshHit& hit) const {
  dtPolyRef ref = 0;
  return NearestPolygon(point, maxDistance, areaMask, ref, hit);
}

bool NavMeshData::RandomPoint(const Vector3& center, float radius, int areaMask,
                              NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!(radius >= 0.f) || !std::isfinite(radius)) return false;
  // Start from the mesh point under or nearest the centre.
  NavMeshHit start;
  dtPolyRef startRef = 0;
  // The reach is at least an agent's height, so a small radius such as 0.5 still finds the ground
  // below a centre held above it.
  if (!NearestPolygon(center, std::max(radius, settings_.agentHeight), areaMask, startRef,
                      start)) {
    return false;
  }
  dtQueryFilter filter = FilterFor(areaMask);
  for (int attempt = 0; attempt < kRandomPointTries; ++attempt) {
    dtPolyRef ref = 0;
    Vector3 point;
    // Detour walks the polygons reachable from the start that touch the circle and draws a point
    // in one of them. Each retry takes further numbers from the engine's random sequence.
    if (dtStatusFailed(query_->findRandomPointAroundCircle(startRef, &start.position.x,
                                                           radius, &filter, &DrawUnit, &ref,
                                                           &point.x))) {
      return false;
    }
    if (HorizontalDistance(point, start.position) > radius) continue;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = point;
    // This distance is measured in 3D from the requested centre, while the radius test above is
    // flat and starts at the mesh point, so it can exceed the radius.
    hit.distance = glm::length(point - center);
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
  }
  return false;
}

// Finds a corridor of polygons between the two ends, then pulls a straight line through it to get
// the corners. On failure the path stays empty with the status PathInvalid.
bool NavMeshData::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                NavMeshPath& path) const {
  path = NavMeshPath{};
  dtQueryFilter filter = FilterFor(areaMask);
  NearestCollector from(*query_, &source.x);
  NearestCollector to(*query_, &target.x);
  if (!FindNearest(*query_, source, placementExtents(), filter, from) ||
      !FindNearest(*query_, target, placementExtents(), filter, to)) {
    return false;
  }
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  dtStatus status = query_->findPath(from.bestRef, to.bestRef, from.best, to.best, &filter,
                                     polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  std::vector<float> corners(3 * kMaxPathCorners);
  int cornerCount = 0;
  // When the corridor stops short of the target, Detour moves the end point onto the last polygon,
  // so a partial path ends at the mesh's edge of that polygon and not at the target.
  if (dtStatusFailed(query_->findStraightPath(from.best, to.best, polys.data(), polyCount,
                                              corners.data(), nullptr, nullptr, &cornerCount,
                                              kMaxPathCorners))) {
    return false;
  }
  path.corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i) {
    // Corners are packed as x, y, z: corner 2 occupies floats 6 to 8.
    path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  }
  // Comparing the last polygon also catches a corridor cut off at kMaxPathPolys, where the array
  // keeps the beginning of the route.
  bool reached = polys[polyCount - 1] == to.bestRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  path.status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

std::vector<NavMeshPolygon> NavMeshData::Polygons() const {
  std::vector<NavMeshPolygon> out;
  const dtNavMesh& mesh = *mesh_;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Polygons without flags were dropped from the walkable ground.
      if (poly.getType() != DT_POLYTYPE_GROUND || poly.flags == 0) continue;
      NavMeshPolygon& polygon = out.emplace_back();
      polygon.area = poly.getArea();
      for (int v = 0; v < poly.vertCount; ++v) {
        // Polygons store indices into the tile's shared vertices, three floats each: index 5
        // starts at float 15.
        const float* vertex = &tile->verts[3 * poly.verts[v]];
        polygon.vertices.emplace_back(vertex[0], vertex[1], vertex[2]);
      }
    }
  }
  return out;
}

}  // namespace engine
