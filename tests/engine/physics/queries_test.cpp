// Rays, sphere casts and overlaps: nearest hits, masks, the trigger switch, the collider a ray
// starts in, and colliders that follow their objects.
#include <cmath>

#include "physics_fixture.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using physicstest::PhysicsFixture;
using physicstest::Vector3;

class Queries : public PhysicsFixture {};

// Compares axis by axis, so a failure tells which component is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Queries, RayReportsTheNearestOfSeveralShapesWithPointNormalAndDistance) {
  // The shapes are created from far to near, so results in creation order would fail the checks
  // below.
  Box("box", Vector3(0, 0, 10), Vector3(2, 2, 2));
  Sphere("sphere", Vector3(0, 0, 6), 1.f);
  Capsule("capsule", Vector3(0, 0, 3), 0.5f, 3.f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100.f));
  EXPECT_EQ(hit.collider->gameObject().name, "capsule");
  // The upright capsule stands at z=3 with radius 0.5, so its surface is met at 2.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  ExpectNear(hit.point, Vector3(0, 0, 2.5f));
  ExpectNear(hit.normal, Vector3(0, 0, -1));

  // RaycastAll has to return the hits sorted by distance: 2.5 for the capsule, 6 - 1 = 5 for the
  // sphere and 10 - 1 = 9 for the box.
  auto all = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 1), 100.f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name, "capsule");
  EXPECT_EQ(all[1].collider->gameObject().name, "sphere");
  EXPECT_NEAR(all[1].distance, 5.f, 1e-4f);
  EXPECT_EQ(all[2].collider->gameObject().name, "box");
  EXPECT_NEAR(all[2].distance, 9.f, 1e-4f);
  // This reach ends 0.1 short of the capsule, the nearest surface.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 2.4f));
}

TEST_F(Queries, RayAgainstEachShapeFromAnAngle) {
  // One ray with the collider it should hit first, and the distance and normal expected there.
  struct Case {
    const char* shape;
    Vector3 origin;
    Vector3 direction;
    float distance;
    Vector3 normal;
  };
  // Box 2x2x2 at (0,0,0) rotated 45 degrees about y; sphere r=1 and an x-capsule at x=10;
  // a mesh quad facing -z at z=20.
  auto& box = Box("box", Vector3(0, 0, 0), Vector3(2, 2, 2));
  box.transform().SetEulerAngles(Vector3(0, 45, 0));
  Sphere("sphere", Vector3(10, 0, 0), 1.f);
  // Direction 0 lays the capsule along x. With height 4 it spans x=8 to x=12, so the ray from x=14
  // meets the cap after 2.
  Capsule("capsule", Vector3(10, 5, 0), 0.5f, 4.f, 0);
  auto& quad = Object("quad", Vector3(0, 0, 20)).AddComponent<engine::MeshCollider>();
  quad.mesh = "Quad";
  quad.transform().SetLocalScale(Vector3(4, 4, 1));
  const float s2 = std::sqrt(2.f);
  // The turned box points a corner at -z, at z=-1.414. At x=-0.5 its face has receded by 0.5 to
  // z=-0.914, so a ray from z=-5 travels 4.086. On the unit sphere, an offset of 0.6 in x puts the
  // surface at y=-0.8, so the distance is 4.2 and the normal is that same offset from the centre.
  const Case cases[] = {
      {"box", {-0.5f, 0, -5}, {0, 0, 1}, 5.f - (1.f - 0.5f / s2) * s2, {-1 / s2, 0, -1 / s2}},
      {"box", {0, 5, 0}, {0, -1, 0}, 4.f, {0, 1, 0}},
      {"sphere", {10, 0, -5}, {0, 0, 1}, 4.f, {0, 0, -1}},
      {"sphere", {10 + 0.6f, -5, 0}, {0, 1, 0}, 5.f - 0.8f, {0.6f, -0.8f, 0}},
      {"capsule", {14, 5, 0}, {-1, 0, 0}, 2.f, {1, 0, 0}},    // end cap along x
      {"capsule", {10, 5, 3}, {0, 0, -1}, 2.5f, {0, 0, 1}},          // side
      {"quad", {1, 1, 15}, {0, 0, 1}, 5.f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    // Failures inside ExpectNear point at the helper's own lines, so the trace adds which shape
    // was being tested.
    SCOPED_TRACE(c.shape);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 50.f));
    EXPECT_EQ(hit.collider->gameObject().name, c.shape);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.normal, c.normal, 1e-3f);
    // The expected point is worked out from the expected distance, not from hit.distance, so that
    // an error in one cannot hide an error in the other.
    ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance, 1e-3f);
  }
}

TEST_F(Queries, RayStartingInsideAColliderPassesThroughItToTheNextOne) {
  Capsule("self", Vector3(0, 1, 0), 0.5f, 2.f);
  Box("wall", Vector3(0, 1, 5), Vector3(4, 4, 1));
  Sphere("ball", Vector3(0, 1, -5), 1.f);
  RaycastHit hit;
  // The origin is the centre of the capsule. Its far side must not count as a hit either, which
  // leaves the wall, whose near face is at 5 - 0.5 = 4.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit, 20.f));
  EXPECT_EQ(hit.collider->gameObject().name, "wall");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  Sphere("far ball", Vector3(0, 1, 10), 1.f);
  // Now the origin is the centre of the wall, and the far ball's surface at z=9 is 4 away.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 5), Vector3(0, 0, 1), hit, 20.f));
  EXPECT_EQ(hit.collider->gameObject().name, "far ball") << "started inside the wall";
  EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
  // Off centre but still within the capsule's radius of 0.5, and heading the other way.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0.2f), Vector3(0, 0, -1), hit, 20.f));
  EXPECT_EQ(hit.collider->gameObject().name, "ball") << "started inside itself";
  // The list form follows the same rule: the collider around the origin is left out, not reported
  // at distance 0.
  for (const RaycastHit& each : Physics::RaycastAll(Vector3(0, 1, 0), Vector3(0, 0, 1), 20.f)) {
    EXPECT_NE(each.collider->gameObject().name, "self");
  }
}

TEST_F(Queries, LayerMaskSelectsCollidersAndTheDefaultSkipsIgnoreRaycast) {
  auto& near = Box("near", Vector3(0, 0, 2), Vector3(1, 1, 1));
  auto& far = Box("far", Vector3(0, 0, 4), Vector3(1, 1, 1));
  // Layers are set after the colliders exist, and the one below changes again between queries with
  // no step, so a query must use the layer an object has at that moment.
  near.gameObject().layer = 8;
  far.gameObject().layer = 9;
  RaycastHit hit;
  // A mask holds one bit per layer, so 1 << 9 lets through layer 9 and the ray passes the nearer
  // box.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 10.f, 1 << 9));
  EXPECT_EQ(hit.collider, &far);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 10.f, 1 << 3));
  near.gameObject().layer = Physics::IgnoreRaycastLayer;
  // With no mask given, the default applies. The near box is still in front, so reaching the far
  // one shows that its layer was filtered out.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 10.f));
  EXPECT_EQ(hit.collider, &far);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 10.f, Physics::AllLayers));
  EXPECT_EQ(hit.collider, &near);
}

TEST_F(Queries, TriggersAreHitByDefaultUnlessTheSwitchOrTheQuerySaysOtherwise) {
  auto& trigger = Box("trigger", Vector3(0, 0, 2), Vector3(1, 1, 1), true);
  auto& wall = Box("wall", Vector3(0, 0, 4), Vector3(1, 1, 1));
  struct Case {
    bool globalSwitch;
    QueryTriggerInteraction query;
    engine::Collider* expected;
  };
  // UseGlobal follows the switch, while Collide and Ignore override it, so the last two rows set
  // the switch against the query. The trigger stands in front of the wall and is the first hit
  // whenever triggers count.
  const Case cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, &trigger},
      {false, QueryTriggerInteraction::UseGlobal, &wall},
      {false, QueryTriggerInteraction::Collide, &trigger},
      {true, QueryTriggerInteraction::Ignore, &wall},
  };
  for (const Case& c : cases) {
    Physics::queriesHitTriggers = c.globalSwitch;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 10.f,
                                 Physics::DefaultRaycastLayers, c.query));
    EXPECT_EQ(hit.collider, c.expected) << "switch " << c.globalSwitch << " query "
                                        << static_cast<int>(c.query);
    // This small sphere lies wholly inside the trigger, and the wall only starts at z=3.5, so the
    // count is 1 or 0 depending on the trigger alone.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 2), 0.1f, Physics::AllLayers, c.query).size(),
              c.expected == &trigger ? 1u : 0u);
  }
}

TEST_F(Queries, CollidersAreWhereTheirObjectsAreAtTheNextQuery) {
  auto& box = Box("box", Vector3(0, 0, 5), Vector3(1, 1, 1));
  auto& parent = Object("parent", Vector3(100, 0, 0));
  const Vector3 forward(0, 0, 1);
  // This query and the step let physics see the box at its first place. No step follows, so each
  // later change has to reach the queries by itself.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), forward, 10.f));
  world.Step(physicstest::kFrame);

  box.transform().SetPosition(Vector3(3, 0, 5));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), forward, 10.f)) << "moved away";
  EXPECT_TRUE(Physics::Raycast(Vector3(3, 0, 0), forward, 10.f));

  // Passing false keeps the local position (3, 0, 5). Keeping the world position would leave the
  // box where it was, and the next check would fail.
  box.transform().SetParent(&parent.transform(), false);  // now at (103, 0, 5)
  EXPECT_FALSE(Physics::Raycast(Vector3(3, 0, 0), forward, 10.f)) << "re-parented";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(103, 0, 0), forward, hit, 10.f));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

  parent.transform().SetPosition(Vector3(200, 0, 0));  // the parent carries it along
  EXPECT_TRUE(Physics::Raycast(Vector3(203, 0, 0), forward, 10.f));
  parent.transform().SetLocalScale(Vector3(1, 1, 4));  // and scales it: 4 deep, centre z=20
  ASSERT_TRUE(Physics::Raycast(Vector3(203, 0, 0), forward, hit, 30.f));
  // The depth grows to 4 as well, so the near face is at 20 - 2 = 18, which is why these rays need
  // a longer reach than 10.
  EXPECT_NEAR(hit.distance, 18.f, 1e-4f);

  box.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(203, 0, 0), forward, 30.f)) << "disabled";
  // The box is enabled again before its parent is switched off, so the next miss can only come
  // from the inactive parent.
  box.SetEnabled(true);
  parent.SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(203, 0, 0), forward, 30.f)) << "inactive";
  parent.SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3(203, 0, 0), forward, 30.f));
}

TEST_F(Queries, ShapeEditsApplyByTheNextPhysicsStep) {
  auto& box = Box("box", Vector3(0, 0, 5), Vector3(1, 1, 1));
  box.size = Vector3(1, 1, 3);
  // Unlike the moves in the test above, a changed size is only expected to count once a step has
  // run.
  world.Step(physicstest::kFrame);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 10.f));
  // A depth of 3 puts the near face at 5 - 1.5 = 3.5; with the old size it would be 4.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_NEAR(box.bounds().size().z, 3.f, 1e-4f);
}

TEST_F(Queries, SphereCastTouchesEdgesRoundedAndSkipsWhatItStartsIn) {
  Box("box", Vector3(0, 0, 5), Vector3(2, 2, 2));
  // This box reaches 0.25 from the origin, so the face-on cast below starts overlapping it and
  // must pass over it.
  Box("around", Vector3(0, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
  RaycastHit hit;
  // Passing the box's top edge 0.2 above it: a sphere of radius 0.5 grazes the edge.
  ASSERT_TRUE(Physics::SphereCast(Vector3(0, 1.2f, 0), 0.5f, Vector3(0, 0, 1), hit, 10.f));
  EXPECT_EQ(hit.collider->gameObject().name, "box");
  // The centre travels 0.2 above the edge, so contact comes when it is sqrt(0.25 - 0.04) = 0.458
  // short of z=4, at 3.542. Treating the box as merely grown by the radius, with square corners,
  // would give 3.5.
  float expected = 4.f - std::sqrt(0.5f * 0.5f - 0.2f * 0.2f);
  EXPECT_NEAR(hit.distance, expected, 1e-4f);
  // The contact point lies on the box's edge, not on the path of the sphere's centre.
  ExpectNear(hit.point, Vector3(0, 1, 4), 1e-4f);
  // Face on: the sphere stops a radius short of the face.
  ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3(0, 0, 1), hit, 10.f));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  ExpectNear(hit.normal, Vector3(0, 0, -1));
  // At this height the sphere's lowest point is 1.1, which clears the top of the box by 0.1.
  EXPECT_FALSE(Physics::SphereCast(Vector3(0, 1.6f, 0), 0.5f, Vector3(0, 0, 1), hit, 10.f));
}

TEST_F(Queries, OverlapSphereAndCheckSphereFindTouchingColliders) {
  Floor();
  Sphere("ball", Vector3(3, 0.7f, 0), 0.5f);
  auto& mesh = Object("ramp", Vector3(-3, 0, 0)).AddComponent<engine::MeshCollider>();
  mesh.mesh = "Cube";
  // The sphere reaches down to -0.1, just into the floor; raised to 0.5 in the next check, it
  // stops 0.1 above it.
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0.3f, 0), 0.4f));
  EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0.5f, 0), 0.4f));
  // This sphere spans y=-0.05 to y=0.35, so it meets both the floor's top at 0 and the ball, whose
  // lowest point is 0.2.
  auto found = Physics::OverlapSphere(Vector3(3, 0.15f, 0), 0.2f);
  ASSERT_EQ(found.size(), 2u);  // the floor and the ball, in the order they came
  EXPECT_EQ(found[0]->gameObject().name, "Floor");
  EXPECT_EQ(found[1]->gameObject().name, "ball");
  // The sphere's lowest point is 0.45, clear of the floor, so only the mesh can answer.
  EXPECT_TRUE(Physics::CheckSphere(Vector3(-3, 0.8f, 0), 0.35f, 1 << 0)) << "mesh cube top";
  EXPECT_FALSE(Physics::CheckSphere(Vector3(-3, 1.f, 0), 0.35f, 1 << 1)) << "wrong layer";
}

TEST_F(Queries, DegenerateQueriesReportNothing) {
  Box("box", Vector3(0, 0, 5), Vector3(1, 1, 1));
  const float nan = std::nanf("");
  // A zero direction, a NaN origin and a negative reach each give a plain miss, and a NaN centre
  // gives an empty overlap.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0), 10.f));
  EXPECT_FALSE(Physics::Raycast(Vector3(nan, 0, 0), Vector3(0, 0, 1), 10.f));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), -1.f));
  // The direction need not be unit length. The near face is at 4.5, within a reach of 5 in world
  // units.
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 7), 5.f)) << "direction length";
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))) << "unbounded";
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(nan, 0, 0), 1.f).empty());
}

}  // namespace
