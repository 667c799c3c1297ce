// The contact pass's exact distance from a mover's capsule to a box (the floor, walls, a turned
// crate) against Bullet's closest points between the same two shapes: on each side, above the
// top and off an edge, both must give the same distance and normal.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_world_impl.h"
#include "engine/physics/upright_capsule.h"
#include "physics_fixture.h"

namespace {

using physicstest::PhysicsFixture;
using physicstest::Vector3;

constexpr float kRadius = 0.5f;
constexpr float kHalfSegment = 0.5f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct Nearest : btCollisionWorld::ContactResultCallback {
  bool found = false;
  float distance = 0.f;
  Vector3 normal{0.f};  // from the box towards the capsule
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (!found || cp.getDistance() < distance) {
      found = true;
      distance = cp.getDistance();
      normal = FromBullet(cp.m_normalWorldOnB);
    }
    return 0;
  }
};

struct Place {
  const char* name;
  const char* box;
  Vector3 center;  // the capsule's
  float tolerance;  // Bullet rounds a box's edges by its collision margin
};

class CapsuleContactAgreement : public PhysicsFixture, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    Box("Wall", Vector3(0, 1.5f, 0), Vector3(1, 3, 8));
    Box("Turned", Vector3(8, 1, 0), Vector3(2, 2, 2))
        .transform()
        .SetRotation(glm::angleAxis(glm::radians(30.f), Vector3(0, 1, 0)));
    Floor(0.f);
  }
};

TEST_P(CapsuleContactAgreement, DistanceAndNormalAreBullets) {
  const Place& p = GetParam();
  auto& impl = world.service<engine::PhysicsWorld>().impl();
  impl.Sync(true);
  const engine::ColliderProxy* box = nullptr;
  for (const engine::ColliderProxy& proxy : impl.proxies) {
    if (proxy.collider && proxy.collider->gameObject().name == p.box) box = &proxy;
  }
  ASSERT_NE(box, nullptr);

  const auto exact = engine::physics::UprightCapsuleBoxSeparation({p.center, kHalfSegment, kRadius},
                                                                  box->shape);
  ASSERT_TRUE(exact.has_value());

  btCapsuleShape shape(kRadius, kHalfSegment * 2.f);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), ToBullet(p.center)));
  Nearest bullet;
  bullet.m_closestDistanceThreshold = 1.f;
  impl.collisionWorld.contactPairTest(&probe, box->object.get(), bullet);
  ASSERT_TRUE(bullet.found);
  EXPECT_NEAR(exact->distance, bullet.distance, p.tolerance);
  // Bullet's normal on the second object (the box) points towards the first (the capsule).
  EXPECT_GT(glm::dot(exact->normal, glm::normalize(bullet.normal)), 0.995f);
  EXPECT_NEAR(glm::distance(exact->onCapsule, exact->onShape), exact->distance, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    AroundBoxes, CapsuleContactAgreement,
    ::testing::Values(Place{"StandingOnTheFloor", "Floor", Vector3(5, 1.02f, 5), 1e-3f},
                      Place{"BesideTheWall", "Wall", Vector3(1.1f, 1, 0), 1e-3f},
                      Place{"BesideTheWallHigh", "Wall", Vector3(-1.3f, 3.2f, 2), 1e-3f},
                      Place{"AboveTheWall", "Wall", Vector3(0.2f, 4.3f, 1), 1e-3f},
                      Place{"OffTheWallsEnd", "Wall", Vector3(0.3f, 1.5f, 4.7f), 1e-3f},
                      Place{"OffTheWallsCorner", "Wall", Vector3(1.2f, 1, 4.6f), 0.02f},
                      Place{"BesideTheTurnedCrate", "Turned", Vector3(9.9f, 1, 1.2f), 0.02f}),
    [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
