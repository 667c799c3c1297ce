#pragma once
// What a level designer wants to see drawn over the scene: every enabled collider (solid and
// trigger apart) and the edges of the active navigation meshes, as world-space segments.
#include <vector>

#include "engine/math/types.h"

namespace engine {

class World;

enum class OutlineKind { Solid, Trigger, NavMesh };

struct OutlineSegment {
  Vector3 from{0.f};
  Vector3 to{0.f};
  OutlineKind kind = OutlineKind::Solid;
};

// Colliders first, then each navigation polygon's edges lifted a little off the floor so they
// are not hidden in it. Built fresh on each call: meant for a debug view, not for every frame of
// normal play.
std::vector<OutlineSegment> WorldOutlines(World& world);

}  // namespace engine
