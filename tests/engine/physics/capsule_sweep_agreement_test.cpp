// The character mover's exact capsule sweep against Bullet's convex sweep, on the same moves:
// where the exact test applies both must find the same contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world_impl.h"
#include "physics_fixture.h"

namespace {

using physicstest::PhysicsFixture;
using physicstest::Vector3;

constexpr float kRadius = 0.58f;  // a character's 0.5 grown by its skin
// Half the distance between the centres of the two round ends. With the radius the capsule reaches
// 0.5 + 0.58 = 1.08 above and below its centre, so a move at y = 1.2 passes 0.12 clear of the
// floor.
constexpr float kHalfSegment = 0.5f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

struct Move {
  const char* name;
  Vector3 from;
  Vector3 direction;  // need not be unit
  // Measured along the direction after it is normalised, so (1, 0, 0.4) with 4 still travels 4
  // units.
  float distance;
  bool hits;
};

class CapsuleSweepAgreement : public PhysicsFixture, public ::testing::WithParamInterface<Move> {
 protected:
  void SetUp() override {
    // Fills x from -0.5 to 0.5, y from 0 to 3 and z from -4 to 4; the moves below are placed
    // around these faces.
    Box("Wall", Vector3(0, 1.5f, 0), Vector3(1, 3, 8));
    Box("Turned", Vector3(8, 1, 0), Vector3(2, 2, 2))
        .transform()
        .SetRotation(glm::angleAxis(glm::radians(30.f), Vector3(0, 1, 0)));
    Sphere("Ball", Vector3(0, 1, 8), 0.75f);
    Capsule("Post", Vector3(-8, 1, 0), 0.4f, 2.f);
    Floor(0.f);
  }
  engine::PhysicsWorld::Impl& impl() { return world.service<engine::PhysicsWorld>().impl(); }
};

TEST_P(CapsuleSweepAgreement, FindsTheContactBulletFinds) {
  const Move& m = GetParam();
  const Vector3 direction = glm::normalize(m.direction);
  // No frame is stepped in this test, so the colliders made in SetUp are synced by hand before
  // either sweep runs.
  impl().Sync(false);
  auto exact = impl().SweepCapsule({m.from, kHalfSegment, kRadius}, direction, m.distance, nullptr);

  // Bullet takes the full length between the cap centres, not the total height: here 1, twice the
  // half segment.
  btCapsuleShape capsule(kRadius, kHalfSegment * 2.f);
  const Vector3 to = m.from + direction * m.distance;
  btCollisionWorld::ClosestConvexResultCallback bullet(ToBullet(m.from), ToBullet(to));
  // Bullet also checks the query's group against each object's own mask, so the sweep names both
  // groups to be let through by static and active colliders alike.
  bullet.m_collisionFilterGroup = engine::kStaticGroup | engine::kActiveGroup;
  impl().collisionWorld.convexSweepTest(
      &capsule, btTransform(btMatrix3x3::getIdentity(), ToBullet(m.from)),
      btTransform(btMatrix3x3::getIdentity(), ToBullet(to)), bullet);

  // Both results are asserted before anything is read from them: a miss leaves the exact result
  // empty and Bullet's normal meaningless.
  ASSERT_EQ(exact.has_value(), m.hits);
  ASSERT_EQ(bullet.hasHit(), m.hits);
  if (!m.hits) return;
  // Bullet's iterative cast stops within its own tolerance of the contact.
  EXPECT_NEAR(exact->distance, bullet.m_closestHitFraction * m.distance, 0.02f);
  const btVector3& n = bullet.m_hitNormalWorld;
  // A cosine of 0.99 lets the two normals differ by about 8 degrees.
  EXPECT_GT(glm::dot(exact->normal, glm::normalize(Vector3(n.x(), n.y(), n.z()))), 0.99f);
}

// The wall's west face is at x = -0.5, so a capsule coming from x = -3 touches it with its centre
// at -1.08, after 1.92 units: a move of 4 hits and a move of 1 falls short. Past the wall's end at
// z = 4 the radius decides: z = 4.3 still catches the edge, z = 5.2 is 1.2 away and misses.
INSTANTIATE_TEST_SUITE_P(
    Moves, CapsuleSweepAgreement,
    ::testing::Values(
        Move{"IntoTheWallsFace", Vector3(-3, 1.2f, 0), Vector3(1, 0, 0), 4.f, true},
        Move{"IntoTheWallAtAnAngle", Vector3(-3, 1.2f, -1), Vector3(1, 0, 0.4f), 4.f, true},
        Move{"RoundTheWallsEnd", Vector3(-1.2f, 1.2f, 4.3f), Vector3(1, 0, 0), 3.f, true},
        Move{"PastTheWallsEnd", Vector3(-3, 1.2f, 5.2f), Vector3(1, 0, 0), 6.f, false},
        Move{"ShortOfTheWall", Vector3(-3, 1.2f, 0), Vector3(1, 0, 0), 1.f, false},
        Move{"IntoTheTurnedBox", Vector3(4, 1.2f, 0.3f), Vector3(1, 0, 0), 4.f, true},
        Move{"IntoTheTurnedBoxsCorner", Vector3(8, 1.2f, -4), Vector3(0, 0, 1), 4.f, true},
        Move{"IntoTheBall", Vector3(-3, 1.2f, 8.3f), Vector3(1, 0, 0), 4.f, true},
        Move{"OverTheBall", Vector3(-3, 3.6f, 8), Vector3(1, 0, 0), 6.f, false},
        Move{"IntoThePost", Vector3(-12, 1.2f, 0.5f), Vector3(1, 0, 0), 5.f, true},
        Move{"DownOntoTheFloor", Vector3(-4, 3, -4), Vector3(0, -1, 0), 3.f, true},
        Move{"DownOntoTheWallsTop", Vector3(0, 6, 0), Vector3(0, -1, 0), 3.f, true},
        Move{"UpFromTheFloor", Vector3(-4, 1.3f, -4), Vector3(0, 1, 0), 3.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
