#pragma once
// Exact sweeps and push-outs of an upright capsule (a character mover's) against the shapes a
// level is made of: boxes turned only about the vertical, spheres and upright capsules. Against
// such a shape the capsule's centre moves like a ray against the shape grown by the capsule: the
// box stretched up and down by the capsule's half segment and rounded by its radius, the sphere
// or capsule lengthened by the half segment and widened by the radius. Other shapes (tilted
// boxes, lying capsules, meshes) are left to Bullet.
#include <optional>

#include "engine/physics/analytic.h"

namespace engine::physics {

struct UprightCapsule {
  Vector3 center{0.f};
  float halfSegment = 0.f;  // half the distance between the centres of the end spheres
  float radius = 0.f;
};

// Whether the exact tests below are exact for `shape`.
bool HandlesUprightCapsule(const WorldShape& shape);

// The shortest move that takes the capsule out of `shape`; zero when they do not overlap.
Vector3 UprightCapsulePushOut(const UprightCapsule& capsule, const WorldShape& shape);

// How far the capsule stands from a box turned about the vertical, with the nearest points of
// both surfaces and the normal from the box towards the capsule; none while they overlap.
struct Separation {
  float distance = 0.f;
  Vector3 onCapsule{0.f};
  Vector3 onShape{0.f};
  Vector3 normal{0.f};
};
std::optional<Separation> UprightCapsuleBoxSeparation(const UprightCapsule& capsule,
                                                      const WorldShape& box);

// The first contact of the capsule moving `maxDistance` along the unit `direction`, ignoring a
// shape it moves away from or along. Starting inside the shape and moving further in is a
// contact at distance 0, with the normal the push-out would take.
std::optional<ShapeHit> SweepUprightCapsule(const UprightCapsule& capsule,
                                            const Vector3& direction, float maxDistance,
                                            const WorldShape& shape);

}  // namespace engine::physics
