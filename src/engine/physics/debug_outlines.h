#pragma once
// Collider outlines as world-space line segments, for a debug renderer.
#include <vector>

#include "engine/math/types.h"

namespace engine {

class World;

struct DebugLine {
  Vector3 from{0.f};
  Vector3 to{0.f};
  bool trigger = false;
};

namespace physics {

// The outlines of every enabled collider of the world: box edges, three circles per sphere,
// per capsule its end circles, four side lines and the arcs of its caps, and a mesh's bounds.
std::vector<DebugLine> ColliderOutlines(World& world);

}  // namespace physics
}  // namespace engine
