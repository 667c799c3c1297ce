// The player's per-frame movement: the ground test and gravity, jumps and jump pads, slides and
// their locks, the input gate and the development key shift.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/input/input.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/levels/levels_manager.h"
#include "player_rig.h"

namespace game::testing {
namespace {

using engine::Vector3;
// MakePlayer leaves gravity alone, so this is the value in force once a player exists. One frame
// adds -19.6 / 60 = -0.327 to the vertical speed; the 39.2 in the jump checks is twice its size.
constexpr float kGravity = -19.6f;

class Movement : public PlayerRig {};

// Each flag that creation resets is first set to the opposite value, so a pass cannot come from a
// default that was already right. The speed of 99 must give way to the rig's speedBase of 5.
TEST_F(Movement, CreationSwitchesTheMoverOffAndResetsOnlyItsShareOfTheClassWideState) {
  // Left over from the scene before.
  Player::isCaught = true;
  Player::controllable = true;
  Player::isPoweredUp = true;
  Player::lockHider = false;
  Player::isGameStarting = true;
  Player::speed = 99.f;
  Player::velocity = Vector3(3, 4, 5);
  Player::isChasing = true;
  Player::doJump = true;
  Player::isSpeedUp = true;
  Floor();
  // MakePlayer fills in the fields while the object is inactive and activates it last, so creation
  // finds speedBase and jumpHeightBase already set.
  Player& player = MakePlayer();

  EXPECT_EQ(Player::Instance.get(), &player);
  ASSERT_TRUE(Player::controller);
  EXPECT_FALSE(Player::controller->enabled());
  EXPECT_EQ(Player::thisTransform.get(), &player.transform());
  EXPECT_FALSE(Player::isCaught);
  EXPECT_FALSE(Player::controllable);
  EXPECT_FALSE(Player::isPoweredUp);
  EXPECT_TRUE(Player::lockHider);
  EXPECT_FALSE(Player::isGameStarting);
  EXPECT_EQ(Player::speed, kSpeed);
  EXPECT_EQ(Player::gravity, kGravity);
  EXPECT_EQ(Player::jumpHeight, kJumpHeight);
  EXPECT_EQ(player.lastPosition, player.transform().position());
  // What the creation does not touch carries over from scene to scene.
  EXPECT_EQ(Player::velocity, Vector3(3, 4, 5));
  EXPECT_TRUE(Player::isChasing);
  EXPECT_TRUE(Player::doJump);
  EXPECT_TRUE(Player::isSpeedUp);
}

// The feet start at 0.1, sink about 0.005 in the first frame and 0.039 in each of the next three,
// ending near -0.02. That stays within the ground test's reach of 0.3, so all four frames count as
// grounded.
TEST_F(Movement, StandingOnTheGroundTheMoverStepsDownByMinusTwoPlusOneFrameOfGravity) {
  Floor(/*trigger=*/true);
  Player& player = MakePlayer(Vector3(0, 0.1f, 0));
  EnableMover();
  Step();  // the first grounded frame starts from rest: no reset, one frame of gravity
  EXPECT_TRUE(Player::isGrounded);
  EXPECT_FLOAT_EQ(Player::velocity.y, kGravity * kFrame);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const float before = player.transform().position().y;
    Step();
    ASSERT_TRUE(Player::isGrounded);
    // From the second grounded frame on, the fall speed is put back to -2 before gravity is added:
    // -2 - 0.327 = -2.327. Without that reset it would grow by 0.327 a frame while standing.
    const float expected = -2.f + kGravity * kFrame;
    EXPECT_FLOAT_EQ(Player::velocity.y, expected);
    EXPECT_NEAR(player.transform().position().y - before, expected * kFrame, 1e-6f);
  }
}

// The vertical speed builds up whether or not the mover can act on it, so 30 frames in the air
// reach -9.8. The first frame with the mover on makes it -10.13 and lowers the body by 10.13 / 60
// = 0.169, to 9.831.
TEST_F(Movement, GravityAddsUpWhileTheMoverIsOffAndCarriesIntoTheFirstMove) {
  Floor();
  Player& player = MakePlayer(Vector3(0, 10, 0));
  Step(30);
  EXPECT_FALSE(Player::isGrounded);
  EXPECT_NEAR(Player::velocity.y, 30 * kGravity * kFrame, 1e-4f);
  EXPECT_FLOAT_EQ(player.transform().position().y, 10.f) << "a switched-off mover stays put";
  EnableMover();
  Step();
  EXPECT_NEAR(player.transform().position().y, 10.f + 31 * kGravity * kFrame * kFrame, 1e-4f);
  Step(120);
  EXPECT_TRUE(Player::isGrounded);
  EXPECT_NEAR(player.transform().position().y, 0.05f, 0.02f) << "landed on the floor";
}

// Jump works on class-wide state, so no player is created here. The speed is sqrt(-2 x gravity x
// jumpHeight); the default case gives sqrt(39.2 x 2) = 8.85.
TEST_F(Movement, JumpStartsAtTheSpeedThatReachesTheJumpHeight) {
  struct Case {
    std::string name;
    float height;
    float gravity;
    bool grounded;
    float expected;
  };
  const std::vector<Case> cases = {
      {"default gravity", 2.f, kGravity, true, std::sqrt(39.2f * 2.f)},
      {"higher jump adds 6", 2.f + 6.f, kGravity, true, std::sqrt(39.2f * 8.f)},
      {"stronger gravity", 1.f, -40.f, true, std::sqrt(80.f)},
      {"in the air nothing happens", 2.f, kGravity, false, 0.5f},
      // A positive gravity from the data would ask for a root of a negative number.
      {"upside-down gravity is no jump", 2.f, 19.6f, true, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player::jumpHeight = c.height;
    Player::gravity = c.gravity;
    Player::isGrounded = c.grounded;
    // The small starting speed tells the two refusals apart: a jump in the air leaves 0.5
    // untouched, while upside-down gravity sets 0.
    Player::velocity = Vector3(0, 0.5f, 0);
    Player::Jump();
    EXPECT_FLOAT_EQ(Player::velocity.y, c.expected);
    EXPECT_FALSE(std::isnan(Player::velocity.y));
  }
}

// ActiveJump is called once and the jumps must then repeat by themselves. The feet start at 1.5,
// out of the ground test's reach of 0.3, so the first jump has to wait for a landing.
TEST_F(Movement, AJumpPadJumpsOnTheFirstGroundedFrameAndAgainOnEveryLanding) {
  Floor();
  Player& player = MakePlayer(Vector3(0, 1.5f, 0));
  EnableMover();
  Player::ActiveJump();
  const float takeOff = std::sqrt(39.2f * kJumpHeight);
  std::vector<int> takeOffs;  // frames on which a jump left the ground
  float apex = 0.f;
  bool wasGrounded = false;
  // A flight takes about 2 x 8.85 / 19.6 = 0.9 s, or 54 frames. With the first landing after some
  // 21 frames, 150 frames leave room for three take-offs.
  for (int frame = 1; frame <= 150; ++frame) {
    Step();
    apex = std::max(apex, player.transform().position().y);
    // Just the change from air to ground is recorded, since several grounded frames in a row may
    // each jump. The speed must match takeOff with no gravity taken off, so the jump has to
    // replace the fall speed after that frame's gravity is added.
    if (Player::isGrounded && !wasGrounded) {
      EXPECT_FLOAT_EQ(Player::velocity.y, takeOff) << "frame " << frame << ": landed without jumping";
      takeOffs.push_back(frame);
    }
    if (!Player::isGrounded) {
      EXPECT_LT(Player::velocity.y, takeOff) << "frame " << frame;
    }
    wasGrounded = Player::isGrounded;
  }
  ASSERT_GE(takeOffs.size(), 3u);
  EXPECT_GT(takeOffs[0], 1) << "fell before the first jump";
  // Each grounded frame of the take-off jumps again, so the apex lies a little above the
  // height, by less than the ground test's reach.
  EXPECT_GE(apex, kJumpHeight);
  EXPECT_LT(apex, kJumpHeight + 0.3f);
  auto* device = engine::AudioSystem::Of(*world).silentDevice();
  ASSERT_NE(device, nullptr);
  EXPECT_GE(device->StartCount("KLV_SFXJump"), static_cast<int>(takeOffs.size()));

  Player::DeactiveJump();
  // 90 frames outlast a whole flight of 54, so the player is down again wherever it was when the
  // pad let go.
  Step(90);
  EXPECT_TRUE(Player::isGrounded) << "off the pad it lands and stays down";
  EXPECT_LT(Player::velocity.y, 0.f);
}

// One slide adds 24 units per second along its axis, with the sign giving the direction. Over six
// frames that is 24 x 6 / 60 = 2.4 units, and 4.8 for two slides.
TEST_F(Movement, SlidesAddSpeedAlongTheirAxisUntilLeavingOneLocksIt) {
  struct Case {
    std::string name;
    std::function<void()> enter;
    Vector3 expectedVelocity;  // horizontal part, after a few frames
  };
  const std::vector<Case> cases = {
      {"one slide west to east", [] { Player::SlipIncrease(); }, {24, 0, 0}},
      {"one slide east to west", [] { Player::SlipDecrease(); }, {-24, 0, 0}},
      {"two slides add up", [] { Player::SlipIncrease(); Player::SlipIncrease(); }, {48, 0, 0}},
      {"leaving locks the axis", [] { Player::SlipIncrease(); Player::SlipIncrease(); Player::LockSlip(); }, {0, 0, 0}},
      {"a slide entered after leaving unlocks it",
       [] { Player::SlipIncrease(); Player::LockSlip(); Player::SlipIncrease(); }, {48, 0, 0}},
      {"south to north", [] { Player::SlipVerticalIncrease(); }, {0, 0, 24}},
      {"north to south twice", [] { Player::SlipVerticalDecrease(); Player::SlipVerticalDecrease(); }, {0, 0, -48}},
      {"each axis has its own lock",
       [] { Player::SlipIncrease(); Player::SlipVerticalIncrease(); Player::LockSlipVertical(); }, {24, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Floor();
    Player& player = MakePlayer();
    EnableMover();
    Step();
    // The calls of one case run with no frame between them. That is why slide, leave, slide gives
    // 48: leaving only asks for the lock, and the next entry withdraws it before a frame can clear
    // the first 24.
    c.enter();
    const Vector3 start = player.transform().position();
    Step(6);
    EXPECT_FLOAT_EQ(Player::velocity.x, c.expectedVelocity.x);
    EXPECT_FLOAT_EQ(Player::velocity.z, c.expectedVelocity.z);
    const Vector3 moved = player.transform().position() - start;
    EXPECT_NEAR(moved.x, c.expectedVelocity.x * 6 * kFrame, 1e-3f);
    EXPECT_NEAR(moved.z, c.expectedVelocity.z * 6 * kFrame, 1e-3f);
  }
}

TEST_F(Movement, LeavingASlideStopsTheAxisFromTheNextFrameOn) {
  Floor();
  MakePlayer();
  EnableMover();
  Player::SlipIncrease();
  Step();
  Player::LockSlip();
  EXPECT_FLOAT_EQ(Player::velocity.x, 24.f) << "the lock is served by the next frame";
  Step();
  EXPECT_FLOAT_EQ(Player::velocity.x, 0.f);
  // A speed put in by hand shows that the lock clears the axis on later frames too, not just once
  // when the slide is left.
  Player::velocity.x = 5.f;  // whatever else pushes along the axis
  Step();
  EXPECT_FLOAT_EQ(Player::velocity.x, 0.f) << "stays locked";
}

// Who may walk and who may look: the stick is pushed forward and the look control right.
TEST_F(Movement, TheInputGateDecidesWhoWalksAndTheCameraSwitchWhoLooks) {
  struct Case {
    std::string name;
    bool hider, caught, chasing, controllable, bonusRunning;
    bool walks, turns;
  };
  // The expected columns follow two rules. Looking needs controllable or a running bonus. Walking
  // needs the bonus, or controllable together with the role's own condition: a hider not caught,
  // or a seeker chasing.
  const std::vector<Case> cases = {
      {"free hider", true, false, false, true, false, true, true},
      {"caught hider looks but does not walk", true, true, false, true, false, false, true},
      {"seeker before the chase", false, false, false, true, false, false, true},
      {"chasing seeker", false, false, true, true, false, true, true},
      {"hider before the camera hands over", true, false, false, false, false, false, false},
      {"bonus run ignores role and camera", false, false, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Floor();
    Player& player = MakePlayer();
    EnableMover();
    LevelsManager::isPlayerHider = c.hider;
    // These flags are set after MakePlayer because creation puts isCaught and controllable back to
    // false.
    Player::isCaught = c.caught;
    Player::isChasing = c.chasing;
    Player::controllable = c.controllable;
    BonusLevelManager::isGameStarted = c.bonusRunning;
    engine::Input::QueueEvent(engine::AxisEvent{"Vertical", 1.f});
    engine::Input::QueueEvent(engine::AxisEvent{"Horizontal1", 1.f});
    float walked = 0.f;  // along the way, which curves as the character turns
    for (int i = 0; i < 30; ++i) {
      const Vector3 before = player.transform().position();
      Step();
      const Vector3 step = player.transform().position() - before;
      walked += std::hypot(step.x, step.z);
    }
    if (c.walks) {
      EXPECT_NEAR(walked, kSpeed * 30 * kFrame, 0.05f);
    } else {
      EXPECT_NEAR(walked, 0.f, 1e-4f);
    }
    const float yaw = player.transform().eulerAngles().y;
    EXPECT_NEAR(yaw, c.turns ? kTurnRate * 30 * kFrame : 0.f, 0.01f);
  }
}

TEST_F(Movement, TheStickSteersAlongTheCharactersOwnAxesAndWallsStopIt) {
  Floor();
  Wall(Vector3(0, 1, 3), Vector3(20, 2, 1));  // its face at z = 2.5
  Player& player = MakePlayer();
  player.transform().SetEulerAngles(Vector3(0, 90, 0));  // facing +x
  EnableMover();
  LevelsManager::isPlayerHider = true;
  Player::controllable = true;
  engine::Input::QueueEvent(engine::AxisEvent{"Vertical", 1.f});
  engine::Input::QueueEvent(engine::AxisEvent{"Horizontal", -1.f});  // left of +x is +z
  Step(60);
  const Vector3 p = player.transform().position();
  // The mover's radius of 0.4 and skin of 0.05 keep its centre 0.45 from the face, at z = 2.05.
  EXPECT_NEAR(p.z, 2.5f - 0.4f - 0.05f, 0.03f) << "held off the wall";
  EXPECT_GT(p.x, 3.f) << "slid along it";
}

// W held for a second and a half with a wall 2 units ahead (its near face at 1.75).
TEST_F(Movement, WithTheDevelopmentShortcutsWShiftsTheBodyItselfElseItSteers) {
  struct Case {
    std::string name;
    bool dev, moverOn, wall;
    float z;  // where the player ends; negative: anywhere short of the wall
  };
  const std::vector<Case> cases = {
      {"normal play: W steers the mover, which the wall stops", false, true, true, -1},
      {"normal play, mover off: nothing moves", false, false, true, 0},
      {"with the mover off the shift still moves the body, through the wall", true, false, true,
       90 * kSpeed * kFrame},
      {"shift only, not the stick as well", true, true, false, 90 * kSpeed * kFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Input::SetDevShortcuts(c.dev);
    Floor();
    if (c.wall) Wall(Vector3(0, 1, 2), Vector3(20, 2, 0.5f));
    Player& player = MakePlayer();
    if (c.moverOn) EnableMover();
    LevelsManager::isPlayerHider = true;
    Player::controllable = true;
    engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::W, true});
    Step(90);
    const float z = player.transform().position().z;
    // A negative z stands for a range: the player must get beyond 1, yet its radius keeps it short
    // of 1.75 - 0.4 = 1.35. The other cases end at an exact place, 0 or 90 x 5 / 60 = 7.5; stick
    // and shift together would give 15.
    if (c.z < 0) {
      EXPECT_GT(z, 1.f);
      EXPECT_LT(z, 1.75f - 0.4f);
    } else {
      EXPECT_NEAR(z, c.z, 1e-3f);
    }
  }
}

// The mover stays off, so the shift alone can move the body. The key is pressed once and held
// through both halves, and controllable is the one condition missing in the first. The second
// covers 10 x 5 / 60 = 0.83 units.
TEST_F(Movement, TheKeyShiftWaitsForTheInputGate) {
  engine::Input::SetDevShortcuts(true);
  Floor();
  Player& player = MakePlayer();
  LevelsManager::isPlayerHider = true;
  engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::D, true});
  Step(10);
  EXPECT_NEAR(player.transform().position().x, 0.f, 1e-5f) << "not controllable yet";
  Player::controllable = true;
  Step(10);
  // Each frame covers the fraction speed x dt of one unit to the right.
  EXPECT_NEAR(player.transform().position().x, 10 * kSpeed * kFrame, 1e-3f);
}

}  // namespace
}  // namespace game::testing
