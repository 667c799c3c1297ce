#pragma once
// What navigation queries hand back.
#include <limits>
#include <vector>

#include "engine/math/types.h"

namespace engine {

// Area masks select the areas a query may use: bit i stands for area i. Every polygon the
// builder makes is walkable ground, area 0.
namespace nav_areas {
constexpr int Walkable = 0;
constexpr int AllAreas = -1;
}  // namespace nav_areas

struct NavMeshHit {
  // Infinite when nothing was found, so an unchecked miss sent on as a destination makes an
  // agent hold still instead of walking to the origin.
  Vector3 position{std::numeric_limits<float>::infinity()};
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  // From the start to the end of the path, where it turns.
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// One convex polygon of a navigation mesh, for drawing.
struct NavMeshPolygon {
  std::vector<Vector3> vertices;  // world space, in the mesh's winding order
  int area = nav_areas::Walkable;
};

}  // namespace engine
