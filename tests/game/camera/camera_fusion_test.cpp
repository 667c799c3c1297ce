// The gameplay camera's three moves: the set-up to the level's viewpoint, the fly-in that travels
// with its orientation frozen, then turns in place and attaches, and the watching move at the
// round's end; what each shows, hides and hands over.
#include <vector>

#include "camera_rig.h"
#include "engine/core/log_capture.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_start.h"
#include "game/player/player.h"

namespace game::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

// Drives the camera through its moves one fixed frame at a time and checks its place, the screens
// shown and who has control. Requests go in through class-wide calls, the world's step carries
// them out, and class-wide flags tell when a move is over. The order counts: the set-up detaches
// the camera and gives the fly-in its start, and the fly-in is locked before the watching move is
// requested. Tests with several cases rebuild the rig between them, because the flags outlive a
// case. One frame of travel is 12 * 0.5 / 60 = 0.1 units.
constexpr float kStep = kMoveSpeed * 0.5f * kFrame;

TEST_F(CameraRig, AFrameWithSetUpAndFlyInPendingSetsUpFirstAndFliesOnFromTheViewpoint) {
  CameraFusion::UnlockSetUpCamera();
  CameraFusion::UnlockMoveCamera();
  Step();
  EXPECT_EQ(eye().parent(), nullptr) << "detached from the holder";
  EXPECT_EQ(camera->currentLevel.get(), level);
  const Vector3 from = viewpoint->transform().position();
  const Vector3 towards = glm::normalize(holder->transform().position() - from);
  EXPECT_NEAR(glm::length(eye().position() - (from + towards * kStep)), 0.f, 1e-4f)
      << "one step from the viewpoint straight at the holder";
  EXPECT_TRUE(math::Approximately(eye().rotation(), viewpoint->transform().rotation())) << "orientation frozen";
  // The set-up request is used up in its own frame, while the fly-in request stays raised until
  // the attach.
  EXPECT_FALSE(CameraFusion::isLevelTransition);
  EXPECT_TRUE(CameraFusion::isGameStarting);
  EXPECT_FALSE(Player::controllable);
  EXPECT_TRUE(Shown(UIController::controlBlockerStatic));
}

TEST_F(CameraRig, ALevelWithoutAViewpointOnlyDetachesTheCamera) {
  // Destroyed before the set-up runs; the fixture's viewpoint pointer must not be used from here
  // on.
  engine::World::current().DestroyImmediate(*viewpoint);
  // A world position, so detaching has to keep it although the parent it was relative to is gone.
  const Vector3 riding = eye().position();
  SetUpAtViewpoint();
  EXPECT_EQ(eye().parent(), nullptr);
  EXPECT_TRUE(math::Approximately(eye().position(), riding));
}

TEST_F(CameraRig, TheFlyInTravelsThenTurnsInPlaceWithoutOvershootAndAttachesOnTheFrameBothAgree) {
  SetUpAtViewpoint();
  const Vector3 start = eye().position();
  const Vector3 target = holder->transform().position();
  const Quaternion frozen = eye().rotation();
  CameraFusion::UnlockMoveCamera();
  float lastDistance = glm::length(target - start);
  float lastAngle = math::Angle(frozen, holder->transform().rotation());
  int travelFrames = 0;
  bool arrived = false;
  // The cap of 1800 frames, 30 seconds, ends the loop if the attach never comes. The flight needs
  // about 206 frames of travel and 10 of turning.
  while (CameraFusion::isGameStarting && travelFrames < 60 * 30) {
    Step();
    ++travelFrames;
    const float distance = glm::length(target - eye().position());
    const float angle = math::Angle(eye().rotation(), holder->transform().rotation());
    EXPECT_LE(distance, lastDistance + 1e-5f) << "frame " << travelFrames;
    // The cross product is zero on the line from start to target and grows with sideways drift
    // times the 20.5 units of the way, so 1e-2 allows about 0.0005 units off the line.
    EXPECT_NEAR(glm::length(glm::cross(eye().position() - start, target - start)), 0.f, 1e-2f)
        << "on the straight way, never past the holder";
    if (!arrived) {
      EXPECT_TRUE(math::Approximately(eye().rotation(), frozen)) << "no turn before arrival, frame " << travelFrames;
      // Arrival is noted after this frame's checks, so a turn is first accepted in the following
      // frame, once the lock has been released.
      arrived = math::Approximately(eye().position(), target);
      if (arrived) {
        EXPECT_EQ(eye().position(), target) << "the landing step lands exactly";
        EXPECT_TRUE(camera->lockRotateToCameraHolderRotation) << "released on the next frame's check";
      }
    } else {
      EXPECT_LE(angle, lastAngle + 1e-3f) << "turning in place, never past the holder's orientation";
      EXPECT_NEAR(glm::length(eye().position() - target), 0.f, 1e-4f) << "stays on the holder";
    }
    lastDistance = distance;
    lastAngle = angle;
  }
  ASSERT_TRUE(arrived);
  // The two times add up because the phases run one after the other: 20.5 units at 6 per second
  // take about 3.4 s, and the turn from 60 to 45 degrees of pitch at 90 per second about 0.17 s.
  // Three frames of slack cover rounding each phase up to whole frames and the attach.
  const float travel = glm::length(target - start) / (kStep * 60.f);
  const float turn = math::Angle(frozen, holder->transform().rotation()) / kRotateSpeed;
  EXPECT_NEAR(travelFrames / 60.f, travel + turn, 3.f / 60.f) << "travel, then the turn, then the attach";
  EXPECT_EQ(eye().parent(), &holder->transform());
  EXPECT_EQ(holder->transform().GetChild(0), &eye()) << "the holder's first child";
  EXPECT_TRUE(math::Approximately(eye().localPosition(), Vector3(0.f)));
  EXPECT_TRUE(camera->lockRotateToCameraHolderRotation);
}

TEST_F(CameraRig, AViewpointWithTheHoldersOrientationAttachesAtOnceAtItsOffset) {
  // Has to come before the set-up, which copies this rotation to the camera. With the orientations
  // already equal the attach does not wait for the position, so it comes in the first frame, about
  // 20.4 units out.
  viewpoint->transform().SetRotation(holder->transform().rotation());
  SetUpAtViewpoint();
  CameraFusion::UnlockMoveCamera();
  Step();
  EXPECT_FALSE(CameraFusion::isGameStarting);
  EXPECT_EQ(eye().parent(), &holder->transform());
  const Vector3 offset = eye().position() - holder->transform().position();
  EXPECT_GT(glm::length(offset), 10.f) << "one step from the viewpoint, far from the holder";
  // No step follows, so only the parent link can carry the camera along.
  player->transform().Translate(Vector3(5, 0, 0), engine::Space::World);
  EXPECT_NEAR(glm::length(eye().position() - holder->transform().position() - offset), 0.f, 1e-3f)
      << "rides along at that offset";
}

TEST_F(CameraRig, TheAttachPlacesTheModelsForPlayAndHandsControlOver) {
  FlyIn();
  // The play spot lies 0.25 units ahead of the player's origin, where both models are created, so
  // a match means the attach moved them.
  const Vector3 spot = Child(4).transform().position();
  EXPECT_TRUE(math::Approximately(Child(0).transform().position(), spot));
  EXPECT_TRUE(math::Approximately(Child(1).transform().position(), spot));
  EXPECT_TRUE(Player::controllable);
  EXPECT_FALSE(Shown(UIController::controlBlockerStatic));
}

// What the attach shows, and whether it starts the round, by level and by whether it plays.
TEST_F(CameraRig, TheAttachShowsTheTutorialOnTheFirstTwoLevelsBeforePlayAndTheHudOtherwise) {
  // One attach and its expected outcome. Waiting on LEVEL 1 or LEVEL 2 gives a tutorial page and
  // no start; waiting on the other levels listed gives the HUD and starts the round; a level
  // already playing gets the HUD without another start.
  struct Case {
    const char* level;
    bool playing;
    bool tutorial0, tutorial2, hud, starts;
  };
  const std::vector<Case> cases = {
      {"LEVEL 1", false, true, false, false, false},
      {"LEVEL 2", false, false, true, false, false},
      {"LEVEL 1", true, false, false, true, false},
      {"LEVEL 2", true, false, false, true, false},
      {"LEVEL 3", false, false, false, true, true},
      {"LEVEL 10", false, false, false, true, true},  // begins like "LEVEL 1" but is not it
      {"LEVEL 12", true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.playing ? " playing" : " waiting"));
    // Shown screens and class-wide flags would carry over from the previous case. The level's name
    // and the playing flag are set after the rebuild, which resets both.
    TearDown();
    SetUp();
    level->name = c.level;
    LevelsManager::isLevelPlaying = c.playing;
    FlyIn();
    EXPECT_EQ(Shown(UIController::tutorial0UIStatic), c.tutorial0);
    EXPECT_EQ(Shown(UIController::tutorial2UIStatic), c.tutorial2);
    EXPECT_EQ(Shown(UIController::inGameUIStatic), c.hud);
    EXPECT_EQ(Shown(UIController::maskStatic), c.hud);
    EXPECT_EQ(LevelStart::doLevelStart, c.starts);
    EXPECT_EQ(LevelManager::isLevelTransit, c.starts);
    // A start also marks the level as playing: LEVEL 3 goes from waiting to playing, while LEVEL 1
    // stays waiting under its tutorial.
    EXPECT_EQ(LevelsManager::isLevelPlaying, c.playing || c.starts);
    EXPECT_TRUE(Player::controllable) << "control is handed over in every case";
  }
}

TEST_F(CameraRig, ARevivedPlayerIsAttachedAgainAtOnceWithoutAnotherRoundStart) {
  FlyIn();
  // The first attach raised both flags, since LEVEL 3 was waiting; cleared here, they would give
  // away a second start. The level now counts as playing, so none is due.
  LevelStart::doLevelStart = false;
  LevelManager::isLevelTransit = false;
  Child(0).transform().SetPosition(Vector3(40, 0, 40));
  Child(1).transform().SetPosition(Vector3(40, 0, 40));
  CameraFusion::UnlockMoveCamera();
  // Control goes with the request itself, before any frame has run.
  EXPECT_FALSE(Player::controllable);
  Step();
  EXPECT_FALSE(CameraFusion::isGameStarting) << "already on the holder: the attach runs in the first frame";
  EXPECT_TRUE(Player::controllable);
  EXPECT_FALSE(Shown(UIController::controlBlockerStatic));
  EXPECT_TRUE(math::Approximately(Child(0).transform().position(), Child(4).transform().position()));
  EXPECT_TRUE(math::Approximately(Child(1).transform().position(), Child(4).transform().position()));
  EXPECT_EQ(holder->transform().GetChild(0), &eye());
  EXPECT_FALSE(LevelStart::doLevelStart);
  EXPECT_FALSE(LevelManager::isLevelTransit);
}

// The round's end locks the fly-in and starts the watching move, whether the player had control
// (a normal end) or the fly-in was still under way.
TEST_F(CameraRig, BothEndingsWatchThePlayersModelAndLeaveItUncontrollableWithTheBlockerHidden) {
  for (bool midFlight : {false, true}) {
    SCOPED_TRACE(midFlight ? "ended during the fly-in" : "ended in play");
    TearDown();
    SetUp();
    if (midFlight) {
      SetUpAtViewpoint();
      CameraFusion::UnlockMoveCamera();
      Step(5);  // the watching move starts from where the fly-in stopped, detached
    } else {
      FlyIn();
    }
    // Locked first because in the mid-flight case a fly-in is still under way, and only one of the
    // two moves may steer the camera.
    CameraFusion::LockMoveCamera();
    CameraFusion::MakeCameraWatchPlayer();
    EXPECT_FALSE(Player::controllable);
    EXPECT_TRUE(Shown(UIController::controlBlockerStatic));
    const int frames = StepUntil([] { return !CameraFusion::goWatchingPlayer; });
    EXPECT_LT(frames, 60 * 30);
    EXPECT_TRUE(math::Approximately(eye().position(), watchingPoint->transform().position()));
    EXPECT_TRUE(math::Approximately(eye().rotation(), watchingPoint->transform().rotation()));
    // Unlike the attach, the end of this move hides the blocker without giving control back.
    EXPECT_FALSE(Player::controllable);
    EXPECT_FALSE(Shown(UIController::controlBlockerStatic));
    // The end spot lies 0.25 units behind the player's origin and the play spot 0.25 ahead, so
    // after play the models have to shift by half a unit.
    const Vector3 spot = Child(5).transform().position();
    EXPECT_TRUE(math::Approximately(Child(0).transform().position(), spot));
    EXPECT_TRUE(math::Approximately(Child(1).transform().position(), spot));
  }
}

TEST_F(CameraRig, TheWatchingMoveMovesAndTurnsTogetherAndStaysOnTheHolder) {
  FlyIn();
  CameraFusion::LockMoveCamera();
  CameraFusion::MakeCameraWatchPlayer();
  const Vector3 start = eye().position();
  const Quaternion startRotation = eye().rotation();
  Step();
  // A single frame has to show both parts: 0.1 units of travel and 90 / 60 = 1.5 degrees of turn.
  // A fly-in's first frame would show the travel alone.
  EXPECT_NEAR(glm::length(eye().position() - start), kStep, 1e-4f);
  EXPECT_NEAR(math::Angle(eye().rotation(), startRotation), kRotateSpeed * kFrame, 1e-2f);
  StepUntil([] { return !CameraFusion::goWatchingPlayer; });
  EXPECT_EQ(eye().parent(), &holder->transform());
}

TEST_F(CameraRig, AMissingWatchingPointIsReportedAndTheMoveEnds) {
  FlyIn();
  engine::World::current().DestroyImmediate(*watchingPoint);
  // Has to exist before the move is requested and stepped, so that the error lands in it. One
  // frame must both report the missing child and lower goWatchingPlayer, or a wait on that flag
  // would not end.
  engine::LogCapture log;
  CameraFusion::LockMoveCamera();
  CameraFusion::MakeCameraWatchPlayer();
  const Vector3 riding = eye().position();
  Step();
  EXPECT_TRUE(log.Contains("has no child \"WatchingPoint\"", engine::LogLevel::Error));
  EXPECT_FALSE(CameraFusion::goWatchingPlayer);
  EXPECT_FALSE(Shown(UIController::controlBlockerStatic));
  EXPECT_FALSE(Player::controllable);
  EXPECT_TRUE(math::Approximately(eye().position(), riding));
}

TEST_F(CameraRig, StartingTheCameraClearsItsProgressButKeepsPendingRequests) {
  // The three progress values are set to the opposite of what Start leaves, so the checks can tell
  // that it wrote them.
  camera->didGoToCameraHolderPosition = true;
  camera->lockRotateToCameraHolderRotation = false;
  CameraFusion::goWatchingPlayer = true;
  CameraFusion::isLevelTransition = true;
  CameraFusion::isGameStarting = true;
  camera->Start();
  EXPECT_FALSE(camera->didGoToCameraHolderPosition);
  EXPECT_TRUE(camera->lockRotateToCameraHolderRotation);
  EXPECT_FALSE(CameraFusion::goWatchingPlayer);
  // These two are class-wide just like goWatchingPlayer, but as requests made before Start they
  // still stand afterwards.
  EXPECT_TRUE(CameraFusion::isLevelTransition);
  EXPECT_TRUE(CameraFusion::isGameStarting);
}

}  // namespace
}  // namespace game::testing
