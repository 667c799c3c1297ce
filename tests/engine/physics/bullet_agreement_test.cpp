// The exact shape tests against Bullet's own on random scenes: the same collider first, at the
// same distance. Bullet's boxes have slightly rounded corners (its collision margin), so rays
// that graze an edge may disagree; those are the only misses allowed.
#include <algorithm>
#include <random>

#include <glm/geometric.hpp>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "physics_fixture.h"

namespace {

using engine::Physics;
using engine::PhysicsWorld;
using physicstest::PhysicsFixture;
using physicstest::Vector3;

class BulletAgreement : public PhysicsFixture {
 protected:
  void BuildRandomScene(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-8.f, 8.f), size(0.3f, 2.5f), angle(0.f, 360.f);
    for (int i = 0; i < 30; ++i) {
      Vector3 at(pos(rng), pos(rng), pos(rng));
      engine::Collider* c;
      switch (i % 3) {
        case 0: c = &Box("box", at, Vector3(size(rng), size(rng), size(rng))); break;
        case 1: c = &Sphere("sphere", at, size(rng) * 0.5f); break;
        default: c = &Capsule("capsule", at, size(rng) * 0.3f, size(rng) * 2.f, i % 3); break;
      }
      c->transform().SetEulerAngles(Vector3(angle(rng), angle(rng), angle(rng)));
    }
    world.Step(physicstest::kFrame);
  }
  btCollisionWorld& bullet() { return world.service<PhysicsWorld>().impl().collisionWorld; }
};

// Towards a random point among the shapes, so most rays meet something.
Vector3 DirectionIntoScene(std::mt19937& rng, const Vector3& from) {
  std::uniform_real_distribution<float> pos(-6.f, 6.f);
  return glm::normalize(Vector3(pos(rng), pos(rng), pos(rng)) - from);
}

// Where Bullet's iterative ray test and ours disagree (it grazes edges within its margin, and
// now and then reports a hit well off the shape), a referee decides: our hit must lie on its
// collider, and no point of the ray before it may lie in any collider.
TEST_F(BulletAgreement, RaysAgreeWithBulletOrWithAnExactReferee) {
  std::mt19937 rng(7);
  BuildRandomScene(rng);
  std::uniform_real_distribution<float> pos(-12.f, 12.f);
  int hits = 0, agreed = 0, rays = 0;
  const float length = 30.f;
  while (rays < 3000) {
    Vector3 from(pos(rng), pos(rng), pos(rng));
    Vector3 direction = DirectionIntoScene(rng, from);
    if (Physics::CheckSphere(from, 0.f, Physics::AllLayers)) continue;  // skipped by design
    ++rays;
    Vector3 to = from + direction * length;
    btCollisionWorld::ClosestRayResultCallback stock(btVector3(from.x, from.y, from.z),
                                                     btVector3(to.x, to.y, to.z));
    stock.m_collisionFilterGroup = engine::kStaticGroup | engine::kActiveGroup;
    bullet().rayTest(stock.m_rayFromWorld, stock.m_rayToWorld, stock);
    engine::RaycastHit ours;
    bool hit = Physics::Raycast(from, direction, ours, length, Physics::AllLayers);
    hits += hit;
    if (hit == stock.hasHit() &&
        (!hit || (world.service<PhysicsWorld>().impl().ProxyAt(stock.m_collisionObject).collider ==
                      ours.collider &&
                  std::abs(stock.m_closestHitFraction * length - ours.distance) < 0.02f))) {
      ++agreed;
      continue;
    }
    if (hit) {
      auto touching = Physics::OverlapSphere(ours.point, 1e-3f, Physics::AllLayers);
      EXPECT_NE(std::find(touching.begin(), touching.end(), ours.collider), touching.end())
          << "ray " << rays << ": the hit point is not on the collider";
    }
    for (float d = 0.f; d < (hit ? ours.distance - 2e-3f : length); d += 5e-3f) {
      ASSERT_FALSE(Physics::CheckSphere(from + direction * d, 0.f, Physics::AllLayers))
          << "ray " << rays << " passed through a collider at " << d;
    }
  }
  EXPECT_GT(hits, rays / 5) << "the scene should be hit often";
  EXPECT_GT(agreed, rays * 98 / 100);
}

// Sphere casts checked against overlap tests along the path: clear until the reported
// distance, touching right after it. (Bullet's sweep is no referee here: its box margin rounds
// edges enough to shift grazing hits by several hundredths.)
TEST_F(BulletAgreement, SphereCastsStopWhereTheSphereFirstTouches) {
  std::mt19937 rng(11);
  BuildRandomScene(rng);
  std::uniform_real_distribution<float> pos(-12.f, 12.f), radius(0.1f, 0.8f);
  int hits = 0, casts = 0;
  while (casts < 1500) {
    Vector3 from(pos(rng), pos(rng), pos(rng));
    Vector3 direction = DirectionIntoScene(rng, from);
    float r = radius(rng);
    if (Physics::CheckSphere(from, r)) continue;  // starting in contact: skipped by design
    ++casts;
    engine::RaycastHit hit;
    const float length = 30.f;
    float clearUntil = length;
    if (Physics::SphereCast(from, r, direction, hit, length, Physics::AllLayers)) {
      ++hits;
      clearUntil = hit.distance - 1e-3f;
      Vector3 touching = from + direction * (hit.distance + 2e-3f);
      auto found = Physics::OverlapSphere(touching, r);
      EXPECT_NE(std::find(found.begin(), found.end(), hit.collider), found.end())
          << "cast " << casts << " reported a collider it does not touch";
    }
    for (float d = 0.f; d < clearUntil; d += 0.05f) {
      ASSERT_FALSE(Physics::CheckSphere(from + direction * d, r * 0.999f))
          << "cast " << casts << " passed through something at " << d;
    }
  }
  EXPECT_GT(hits, casts / 4);
}

}  // namespace
