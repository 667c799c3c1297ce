#include "engine/nav/world_outlines.h"

#include "engine/nav/nav_debug.h"
#include "engine/physics/debug_outlines.h"

namespace engine {
namespace {

// Navigation polygons lie on the floor they were built from; lines drawn there would flicker
// with it.
constexpr float kNavLift = 0.05f;

}  // namespace

std::vector<OutlineSegment> WorldOutlines(World& world) {
  std::vector<OutlineSegment> segments;
  for (const DebugLine& line : physics::ColliderOutlines(world)) {
    segments.push_back(
        {line.from, line.to, line.trigger ? OutlineKind::Trigger : OutlineKind::Solid});
  }
  const Vector3 lift(0.f, kNavLift, 0.f);
  for (const NavMeshPolygon& polygon : nav::NavMeshPolygons(world)) {
    const size_t n = polygon.vertices.size();
    for (size_t i = 0; i < n; ++i) {
      segments.push_back({polygon.vertices[i] + lift, polygon.vertices[(i + 1) % n] + lift,
                          OutlineKind::NavMesh});
    }
  }
  return segments;
}

}  // namespace engine
