/*
 * Generates the built-in shapes and hands out shared copies of them. Round shapes are described as
 * a profile that Revolve turns about y, with Disc closing the cylinder; the flat ones add their
 * corners directly. All go through MeshBuilder, which settles the winding from the normals, so
 * corner order here only has to go round each face. SharedPrimitiveMesh builds the set once, and
 * CoarseStandIn recognises those shared meshes by address.
 */
#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A surface of revolution about y: `profile` runs bottom to top as (radius, height) with the
// profile normal (radial, vertical) at each point.
void Revolve(MeshBuilder& b, const std::vector<std::array<float, 4>>& profile, int segments) {
  // Indices start after whatever the builder already holds, so several parts can go into one mesh.
  const uint32_t first = static_cast<uint32_t>(b.vertices.size());
  const int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r) {
    const auto [radius, y, nr, ny] = profile[r];
    // The last column repeats the first position with u = 1 instead of 0; without it the final
    // segment would run the texture backwards. 24 segments make 25 columns.
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float cx = std::cos(angle), cz = std::sin(angle);
      b.Add({radius * cx, y, radius * cz}, glm::normalize(Vector3(nr * cx, ny, nr * cz)),
            {static_cast<float>(s) / static_cast<float>(segments),
             static_cast<float>(r) / static_cast<float>(rings - 1)});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      // Next to a pole two corners coincide, so one of the quad's triangles has no area and the
      // builder drops it.
      b.QuadFace(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

// The lid has its own rim vertices with a vertical normal (`facing` is -1 or +1), which keeps the
// edge to the wall sharp in the lighting.
void Disc(MeshBuilder& b, float y, float radius, float facing, int segments) {
  const Vector3 normal(0, facing, 0);
  const uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(b.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Add({radius * std::cos(angle), y, radius * std::sin(angle)}, normal,
          {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
  }
  for (int s = 0; s < segments; ++s) {
    b.Triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
  }
}

// A hemisphere's rings, from its pole (`pole` = -1 bottom, +1 top) towards the equator or back.
void AppendCap(std::vector<std::array<float, 4>>& profile, float radius, float centreY, float pole,
               int rings, bool fromPole) {
  for (int i = 0; i <= rings; ++i) {
    // phi is 0 at the pole and 90 degrees at the equator. A top cap counts down from the equator,
    // because the profile must run bottom to top.
    const int step = fromPole ? i : rings - i;
    const float phi = 0.5f * kPi * static_cast<float>(step) / static_cast<float>(rings);
    const float ring = std::sin(phi), height = std::cos(phi) * pole;
    profile.push_back({radius * ring, centreY + radius * height, ring, height});
  }
}

// Each face has its own four corners, 24 in all, since a shared corner could carry only one
// normal.
MeshPtr Cube() {
  MeshBuilder b;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vector3 n(0.f);
      n[axis] = sign;
      // u must not be parallel to the normal, or the cross product would be zero; the y faces
      // therefore use x.
      const Vector3 u = axis == 1 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
      const Vector3 v = glm::cross(n, u);
      const Vector3 centre = n * 0.5f;
      const uint32_t a = b.Add(centre - u * 0.5f - v * 0.5f, n, {0, 0});
      const uint32_t c = b.Add(centre + u * 0.5f - v * 0.5f, n, {1, 0});
      const uint32_t d = b.Add(centre + u * 0.5f + v * 0.5f, n, {1, 1});
      const uint32_t e = b.Add(centre - u * 0.5f + v * 0.5f, n, {0, 1});
      b.QuadFace(a, c, d, e);
    }
  }
  return b.Finish("Cube");
}

// The round shapes at two levels of detail: rings per half sphere and segments around.
struct Detail {
  int rings;
  int segments;
};
// As a sphere, fine gives 17 rings of 25 vertices (425) and coarse 7 rings of 11 (77).
constexpr Detail kFine{8, 24}, kCoarse{3, 10};

MeshPtr Sphere(Detail d = kFine) {
  MeshBuilder b;
  std::vector<std::array<float, 4>> profile;
  AppendCap(profile, 0.5f, 0.f, -1.f, d.rings, true);
  AppendCap(profile, 0.5f, 0.f, 1.f, d.rings, false);
  // Both caps include the equator. With 8 rings the first fills entries 0 to 8 and entry 9 repeats
  // the last of them.
  profile.erase(profile.begin() + d.rings + 1);  // the equator once
  Revolve(b, profile, d.segments);
  return b.Finish("Sphere");
}

MeshPtr Capsule(Detail d = kFine) {
  MeshBuilder b;
  std::vector<std::array<float, 4>> profile;
  // Three quarters of the sphere's rings, at least 2: fine gives 6 and coarse 2.
  const int rings = std::max(d.rings * 3 / 4, 2);
  AppendCap(profile, 0.5f, -0.5f, -1.f, rings, true);
  // Here both equators stay, at y -0.5 and 0.5; the strip between them is the straight wall, and
  // the whole is 2 high.
  AppendCap(profile, 0.5f, 0.5f, 1.f, rings, false);
  Revolve(b, profile, d.segments);
  return b.Finish("Capsule");
}

MeshPtr Cylinder(Detail d = kFine) {
  MeshBuilder b;
  Revolve(b, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, d.segments);
  Disc(b, -1.f, 0.5f, -1.f, d.segments);
  Disc(b, 1.f, 0.5f, 1.f, d.segments);
  return b.Finish("Cylinder");
}

MeshPtr Plane() {
  MeshBuilder b;
  constexpr int kCells = 10;
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      const float fx = static_cast<float>(x) / kCells, fz = static_cast<float>(z) / kCells;
      b.Add({10.f * fx - 5.f, 0.f, 10.f * fz - 5.f}, {0, 1, 0}, {fx, fz});
    }
  }
  for (int z = 0; z < kCells; ++z) {
    for (int x = 0; x < kCells; ++x) {
      const uint32_t a = static_cast<uint32_t>(z * (kCells + 1) + x);
      // A row has 11 vertices, so the first cell uses 0, 1, 12 and 11.
      b.QuadFace(a, a + 1, a + kCells + 2, a + kCells + 1);
    }
  }
  return b.Finish("Plane");
}

MeshPtr Quad() {
  MeshBuilder b;
  const Vector3 n(0, 0, -1);
  const uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  const uint32_t c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  const uint32_t d = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  const uint32_t e = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  b.QuadFace(a, c, d, e);
  return b.Finish("Quad");
}

}  // namespace

// Builds a new mesh on each call, which the caller may change; None gives null.
MeshPtr BuildPrimitiveMesh(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
    case PrimitiveType::None: break;
  }
  return nullptr;
}

// Matches by address, so a filter's private copy of a sphere gets null, as does any other mesh.
// The coarse versions are built on the first call and live in the static array, which keeps the
// returned pointer valid.
const Mesh* CoarseStandIn(const Mesh* mesh) {
  struct Pair {
    const Mesh* fine;
    std::shared_ptr<const Mesh> coarse;
  };
  static const std::array<Pair, 3> pairs = {
      Pair{SharedPrimitiveMesh(PrimitiveType::Sphere).get(), Sphere(kCoarse)},
      Pair{SharedPrimitiveMesh(PrimitiveType::Capsule).get(), Capsule(kCoarse)},
      Pair{SharedPrimitiveMesh(PrimitiveType::Cylinder).get(), Cylinder(kCoarse)}};
  for (const Pair& pair : pairs) {
    if (pair.fine == mesh) return pair.coarse.get();
  }
  return nullptr;
}

std::shared_ptr<const Mesh> SharedPrimitiveMesh(PrimitiveType type) {
  // Slots follow the enum's numbers, with slot 0 left null for None. Another shape needs the array
  // size, the loop and the range check below raised together.
  static const std::array<std::shared_ptr<const Mesh>, 7> shared = [] {
    std::array<std::shared_ptr<const Mesh>, 7> built;
    for (int i = 1; i < 7; ++i) built[i] = BuildPrimitiveMesh(static_cast<PrimitiveType>(i));
    return built;
  }();
  const int index = static_cast<int>(type);
  return index > 0 && index < 7 ? shared[index] : nullptr;
}

}  // namespace engine
