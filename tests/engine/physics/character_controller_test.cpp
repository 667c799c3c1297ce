// The character mover: sliding, corners, steps, slopes, grounding and the enabled switch.
#include <cmath>

#include "physics_fixture.h"

namespace {

using engine::CollisionFlags;
using physicstest::kFrame;
using physicstest::PhysicsFixture;
using physicstest::Vector3;

class Mover : public PhysicsFixture {
 protected:
  // Walks with gravity for `frames` frames at `velocity` (units per second, horizontal).
  CollisionFlags Walk(engine::CharacterController& c, const Vector3& velocity, int frames) {
    // Holds the flags of the last frame's move alone; a contact made earlier in the walk and lost
    // again is not reported.
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
      // Move takes a displacement, hence the scaling by the frame time. The downward 5 is a
      // constant speed rather than an acceleration, and presses the mover onto the ground each
      // frame so that it stays grounded.
      flags = c.Move((velocity + Vector3(0, -5.f, 0)) * kFrame);
    }
    return flags;
  }
  // The tests treat the object's position as the bottom of the capsule, with the head at this plus
  // the height.
  static float Feet(const engine::CharacterController& c) { return c.transform().position().y; }
};

TEST_F(Mover, GroundedOnAFloorNotInTheAir) {
  Floor();
  auto& c = Character("Player", Vector3(0, 2, 0));
  EXPECT_EQ(c.Move(Vector3(0, -0.5f, 0)), CollisionFlags::None);
  EXPECT_FALSE(c.isGrounded()) << "still falling";
  EXPECT_NEAR(Feet(c), 1.5f, 1e-4f);
  // From 1.5 a drop of 3 would end at -1.5, so the floor has to cut the move short.
  CollisionFlags landed = c.Move(Vector3(0, -3.f, 0));
  EXPECT_EQ(landed, CollisionFlags::Below);
  EXPECT_TRUE(c.isGrounded());
  // The capsule rests its skin width above the floor.
  EXPECT_NEAR(Feet(c), c.skinWidth, 0.01f);
  EXPECT_TRUE(Any(c.Move(Vector3(0, -0.1f, 0)) & CollisionFlags::Below)) << "stays grounded";
  c.Move(Vector3(0, 1.f, 0));
  EXPECT_FALSE(c.isGrounded()) << "jumped";
}

TEST_F(Mover, AJumpStopsAtTheCeilingAndReportsIt) {
  Floor();
  Box("Ceiling", Vector3(0, 3.5f, 0), Vector3(10, 1, 10));  // underside at 3
  auto& c = Character("Player", Vector3(0, 0.1f, 0));
  CollisionFlags flags = c.Move(Vector3(0, 2.f, 0));
  // Equality, not a bit test: a move that leaves the floor must not report Below as well.
  EXPECT_EQ(flags, CollisionFlags::Above);
  EXPECT_NEAR(Feet(c) + c.height, 3.f - c.skinWidth, 0.01f);
  EXPECT_FALSE(c.isGrounded());
}

TEST_F(Mover, SlidesAlongAWallItWalksIntoAtAnAngle) {
  Floor();
  Box("Wall", Vector3(0, 1, 3), Vector3(20, 2, 1));  // its face at z = 2.5
  auto& c = Character("Player", Vector3(0, 0.1f, 0));
  // One second at 4 units per second on each axis. The wall takes away the z part, while nearly
  // all of the 4 units along x must survive.
  Walk(c, Vector3(4, 0, 4), 60);
  Vector3 p = c.transform().position();
  EXPECT_NEAR(p.z, 2.5f - c.radius - c.skinWidth, 0.02f) << "held off the wall";
  EXPECT_GT(p.x, 3.5f) << "kept moving along it";
  EXPECT_TRUE(Any(c.collisionFlags() & CollisionFlags::Sides));
  EXPECT_TRUE(c.isGrounded());
}

TEST_F(Mover, StopsInACorner) {
  Floor();
  Box("North", Vector3(0, 1, 3), Vector3(20, 2, 1));
  Box("East", Vector3(3, 1, 0), Vector3(1, 2, 20));
  auto& c = Character("Player", Vector3(0, 0.1f, 0));
  // Both inner faces are at 2.5. The faster z motion meets the north wall first, then the mover
  // slides along it into the east one; 90 frames are ample for both.
  Walk(c, Vector3(4, 0, 5), 90);
  Vector3 settled = c.transform().position();
  const float rest = 2.5f - c.radius - c.skinWidth;
  EXPECT_NEAR(settled.x, rest, 0.02f);
  EXPECT_NEAR(settled.z, rest, 0.02f);
  // Ten more frames of pushing show whether it creeps or jitters once it has settled.
  Walk(c, Vector3(4, 0, 5), 10);
  Vector3 still = c.transform().position();
  EXPECT_NEAR(still.x, settled.x, 1e-3f);
  EXPECT_NEAR(still.z, settled.z, 1e-3f);
}

TEST_F(Mover, ClimbsALowStepButNotAWall) {
  Floor();
  Box("Step", Vector3(0, 0.1f, 3), Vector3(4, 0.2f, 2));   // 0.2 high, under the step offset
  Box("Wall", Vector3(10, 0.5f, 3), Vector3(4, 1.f, 2));   // 1.0 high
  auto& stepper = Character("Stepper", Vector3(0, 0.1f, 0));
  auto& blocked = Character("Blocked", Vector3(10, 0.1f, 0));
  // Both characters move in one loop so that they share the same world steps; calling Walk for
  // each would step the world twice as often. Each front face is at z = 2, and a free walk would
  // cover 3 units.
  for (int i = 0; i < 60; ++i) {
    world.Step(kFrame);
    stepper.Move(Vector3(0, -5.f, 3.f) * kFrame);
    blocked.Move(Vector3(0, -5.f, 3.f) * kFrame);
  }
  EXPECT_GT(stepper.transform().position().z, 2.5f) << "on the step";
  EXPECT_NEAR(Feet(stepper), 0.2f + stepper.skinWidth, 0.02f);
  EXPECT_TRUE(stepper.isGrounded());
  EXPECT_NEAR(blocked.transform().position().z, 2.f - blocked.radius - blocked.skinWidth, 0.02f);
  EXPECT_NEAR(Feet(blocked), blocked.skinWidth, 0.02f) << "did not climb";
}

TEST_F(Mover, WalksUpAGentleSlopeButNotASteepOne) {
  Floor();
  struct Case {
    float degrees;
    bool climbs;
  };
  for (Case slope : {Case{30.f, true}, Case{60.f, false}}) {
    SCOPED_TRACE(slope.degrees);
    // 30 degrees gives x = 6 and 60 gives x = 12; with ramps 3 wide they span 4.5 to 7.5 and 10.5
    // to 13.5.
    float x = slope.degrees / 5.f;  // keep the two ramps apart
    // Turned about its centre at floor height, the ramp has its near half below the floor and
    // comes out of it close to z = 6.
    auto& ramp = Box("Ramp", Vector3(x, 0, 6), Vector3(3, 0.2f, 12));
    ramp.transform().SetEulerAngles(Vector3(-slope.degrees, 0, 0));  // rising towards +z
    auto& c = Character("Climber", Vector3(x, 0.1f, 3));
    // 150 frames at 3 units per second are 7.5 units: about 3 to reach the foot of the ramp, the
    // rest to climb it.
    Walk(c, Vector3(0, 0, 3), 150);
    if (slope.climbs) {
      EXPECT_GT(Feet(c), 1.f);
      EXPECT_TRUE(c.isGrounded());
    } else {
      EXPECT_LT(Feet(c), 0.5f);
    }
  }
}

TEST_F(Mover, DisabledOrInactiveItDoesNotMove) {
  Floor();
  auto& c = Character("Player", Vector3(0, 0.5f, 0));
  c.SetEnabled(false);
  EXPECT_EQ(c.Move(Vector3(1, 0, 0)), CollisionFlags::None);
  // Compared exactly, since a refused move must not touch the position at all.
  EXPECT_EQ(c.transform().position(), Vector3(0, 0.5f, 0));
  c.SetEnabled(true);
  // The component is enabled again here, so it is the inactive object alone that stops the move.
  c.gameObject().SetActive(false);
  c.Move(Vector3(1, 0, 0));
  EXPECT_EQ(c.transform().position(), Vector3(0, 0.5f, 0));
  c.gameObject().SetActive(true);
  c.Move(Vector3(1, 0, 0));
  EXPECT_NEAR(c.transform().position().x, 1.f, 1e-4f);
}

TEST_F(Mover, IsNotBlockedByItsOwnCollidersOrTriggers) {
  Floor();
  auto& c = Character("Player", Vector3(0, 0.1f, 0));
  // A child box that overlaps the capsule and reaches ahead of it to z = 1.1. It travels with the
  // mover, which would be stuck from the start if its own colliders counted.
  auto& body = Object("Body", Vector3(0, 1, 0.6f), &c.transform()).AddComponent<engine::BoxCollider>();
  body.size = Vector3(1, 1, 1);
  Box("Zone", Vector3(0, 1, 3), Vector3(4, 4, 1), true);
  Walk(c, Vector3(0, 0, 4), 60);
  // The zone ends at z = 3.5, so the mover has gone right through it.
  EXPECT_GT(c.transform().position().z, 3.5f);
}

TEST_F(Mover, PushedOutWhenSomethingAppearsInsideIt) {
  Floor();
  auto& c = Character("Player", Vector3(0, 0.1f, 0));
  Walk(c, Vector3(0, 0, 0), 2);
  Box("Crate", Vector3(0.8f, 1, 0), Vector3(1, 2, 1));  // reaches x = 0.3, inside the capsule
  // With no horizontal velocity asked for, any change in x comes from being pushed out of the
  // crate.
  Walk(c, Vector3(0, 0, 0), 2);
  EXPECT_LT(c.transform().position().x, 0.3f - c.radius + 1e-3f);
}

TEST_F(Mover, ReportsItsVelocityFromTheDistanceMoved) {
  Floor();
  Box("Wall", Vector3(0, 1, 1.5f), Vector3(4, 2, 1));  // face at z = 1
  auto& c = Character("Player", Vector3(0, 0.1f, 0));
  Walk(c, Vector3(0, 0, 3), 1);
  EXPECT_NEAR(c.velocity().z, 3.f, 1e-2f);
  // The mover still asks for 3 units per second, but in the last frame it covers no ground along
  // z, and that is what the velocity reports.
  Walk(c, Vector3(0, 0, 3), 60);
  EXPECT_NEAR(c.velocity().z, 0.f, 1e-3f) << "against the wall";
}

}  // namespace
