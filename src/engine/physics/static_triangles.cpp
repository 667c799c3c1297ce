// Triangle export for navigation: the solid colliders of a level that never move.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_shape.h"

namespace engine::physics {
namespace {

constexpr int kRingSegments = 12;
constexpr int kCapRings = 3;

using Soup = std::vector<Vector3>;

// Skips slivers (at a sphere's poles) whose normal would be undefined: next to no area for
// their size.
void AddTriangle(Soup& out, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 n = glm::cross(b - a, c - a);
  float size = std::max({glm::dot(b - a, b - a), glm::dot(c - a, c - a), glm::dot(c - b, c - b)});
  if (glm::dot(n, n) > 1e-10f * size * size) out.insert(out.end(), {a, b, c});
}

// A quad a-b-c-d (counter-clockwise seen from outside) as two triangles.
void AddQuad(Soup& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  AddTriangle(out, a, b, c);
  AddTriangle(out, a, c, d);
}

void AddBox(Soup& out, const WorldShape& s) {
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 u = s.axes[(axis + 1) % 3] * s.halfExtents[(axis + 1) % 3];
    Vector3 v = s.axes[(axis + 2) % 3] * s.halfExtents[(axis + 2) % 3];
    for (float sign : {1.f, -1.f}) {
      Vector3 c = s.center + s.axes[axis] * s.halfExtents[axis] * sign;
      // cross(u, v) is along +axis; swap the tangents for the opposite face.
      Vector3 a = sign > 0 ? u : v;
      Vector3 b = sign > 0 ? v : u;
      AddQuad(out, c - a - b, c + a - b, c + a + b, c - a + b);
    }
  }
}

// A sphere (a == b) or capsule around the segment a-b, as rings of latitude.
void AddRounded(Soup& out, const Vector3& a, const Vector3& b, float radius,
                const glm::mat3& frame) {
  Vector3 axis = glm::length(b - a) > 1e-6f ? glm::normalize(b - a) : frame[1];
  Vector3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vector3(0, 1, 0)))
                                         : glm::normalize(glm::cross(axis, Vector3(1, 0, 0)));
  Vector3 other = glm::cross(side, axis);
  // Rings from the bottom pole (-axis at a) to the top pole (+axis at b).
  std::vector<std::pair<Vector3, float>> rings;  // ring centre and radius
  for (int i = 0; i <= kCapRings; ++i) {
    float angle = -std::numbers::pi_v<float> * 0.5f * (1.f - float(i) / kCapRings);
    rings.emplace_back(a + axis * (radius * std::sin(angle)), radius * std::cos(angle));
  }
  for (int i = 0; i <= kCapRings; ++i) {
    float angle = std::numbers::pi_v<float> * 0.5f * float(i) / kCapRings;
    rings.emplace_back(b + axis * (radius * std::sin(angle)), radius * std::cos(angle));
  }
  auto point = [&](size_t ring, int segment) {
    float t = 2.f * std::numbers::pi_v<float> * float(segment) / kRingSegments;
    return rings[ring].first +
           (side * std::cos(t) + other * std::sin(t)) * rings[ring].second;
  };
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int k = 0; k < kRingSegments; ++k) {
      AddQuad(out, point(r, k), point(r + 1, k), point(r + 1, k + 1), point(r, k + 1));
    }
  }
}

void AddMesh(Soup& out, const MeshCollider& mesh, const Matrix4x4& m) {
  if (!mesh.Validate().empty()) return;
  const auto& vertices = mesh.meshVertices();
  const auto& indices = mesh.meshIndices();
  // A mirroring transform turns the faces inside out; keep them facing outwards.
  bool mirrored = glm::determinant(glm::mat3(m)) < 0.f;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector3 a(m * glm::vec4(vertices[indices[i]], 1.f));
    Vector3 b(m * glm::vec4(vertices[indices[i + 1]], 1.f));
    Vector3 c(m * glm::vec4(vertices[indices[i + 2]], 1.f));
    if (mirrored) std::swap(b, c);
    AddTriangle(out, a, b, c);
  }
}

// Active when `root` is: every object from the collider's up to the root is switched on.
bool ActiveUnder(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
    if (!t->gameObject().activeSelf()) return false;
  }
  return true;
}

bool StaysPut(const Collider& collider) {
  if (dynamic_cast<const CharacterController*>(&collider)) return false;
  const Rigidbody* body = collider.attachedRigidbody();
  return !body || body->isKinematic;
}

}  // namespace

std::vector<Vector3> CollectStaticSolidTriangles(const GameObject& root) {
  Soup out;
  for (Collider* collider : root.GetComponentsInChildren<Collider>(true)) {
    if (!collider->enabled() || collider->isTrigger || !StaysPut(*collider) ||
        !ActiveUnder(collider->gameObject(), root)) {
      continue;
    }
    const Matrix4x4& m = collider->transform().localToWorldMatrix();
    if (collider->shape() == ColliderShape::Mesh) {
      AddMesh(out, static_cast<const MeshCollider&>(*collider), m);
      continue;
    }
    WorldShape s = PlaceShape(*collider, m);
    switch (s.kind) {
      case ColliderShape::Box: AddBox(out, s); break;
      case ColliderShape::Sphere: AddRounded(out, s.center, s.center, s.radius, s.axes); break;
      case ColliderShape::Capsule: AddRounded(out, s.segmentA, s.segmentB, s.radius, s.axes); break;
      case ColliderShape::Mesh: break;
    }
  }
  return out;
}

}  // namespace engine::physics
