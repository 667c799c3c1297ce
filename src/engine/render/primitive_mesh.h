#pragma once
// The built-in shapes, sized like the usual engine primitives: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 wide, a 10 x 10 plane facing up and a unit
// quad facing -z. Each kind is built once and shared.
#include <memory>

#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { None = 0, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

MeshPtr BuildPrimitiveMesh(PrimitiveType type);
// The shared, never modified instance of a kind (null for None).
std::shared_ptr<const Mesh> SharedPrimitiveMesh(PrimitiveType type);
// For a shared round shape (sphere, capsule, cylinder), the same shape with far fewer
// triangles, for draws too small for the facets to show; null for any other mesh.
const Mesh* CoarseStandIn(const Mesh* mesh);

}  // namespace engine
