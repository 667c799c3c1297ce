// The wall probe of the watching move: walls in front of and beside the player turn it towards
// the open side, so the watching point in front of it stays clear; with nothing blocked (or blocks
// that cancel out) the player keeps its facing.
#include <cmath>
#include <vector>

#include "camera_rig.h"
#include "engine/math/vector_math.h"

namespace game::testing {
namespace {

using engine::Vector3;

// A wall (or some other box) beside the player at the probe's height.
struct Block {
  const char* name;
  Vector3 center;
};

class WallProbe : public CameraRig {
 protected:
  // The player's turn in one frame of the watching move, degrees about the world's up axis
  // (positive: to its right).
  float TurnInOneFrame(const std::vector<Block>& blocks) {
    for (const Block& block : blocks) Box(block.name, block.center, Vector3(1.f, 3.f, 1.f));
    FlyIn();
    const Vector3 facing = player->transform().forward();
    CameraFusion::LockMoveCamera();
    CameraFusion::MakeCameraWatchPlayer();
    Step();
    return engine::math::SignedAngle(facing, player->transform().forward(), Vector3(0, 1, 0));
  }
};

TEST_F(WallProbe, ThePlayerTurnsAwayFromTheBlockedSidesAndKeepsItsFacingOtherwise) {
  // The player stands at (-3, 0, 4) facing +z; its right is +x.
  const Vector3 ahead(-3, 1.5f, 6.5f), right(-0.5f, 1.5f, 4), left(-5.5f, 1.5f, 4);
  enum class Turn { NONE, LEFT, RIGHT, EITHER };
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    Turn turn;
  };
  const std::vector<Case> cases = {
      {"nothing blocked", {}, Turn::NONE},
      {"wall ahead: round towards the way back", {{"Wall 1", ahead}}, Turn::EITHER},
      {"wall on the right", {{"Wall 1", right}}, Turn::LEFT},
      {"border on the left", {{"Border", left}}, Turn::RIGHT},
      {"wall ahead and on the right: back and left", {{"Wall 1", ahead}, {"Wall 2", right}}, Turn::LEFT},
      {"walls both sides cancel out", {{"Wall 1", right}, {"Wall 2", left}}, Turn::NONE},
      {"a crate ahead is no wall", {{"Crate", ahead}}, Turn::NONE},
      {"a crate in front of the wall leaves the way open",
       {{"Crate", ahead}, {"Wall 1", ahead + Vector3(0, 0, 1.5f)}}, Turn::NONE},
      {"a wall beyond the probe", {{"Wall 1", ahead + Vector3(0, 0, kWallProbe)}}, Turn::NONE},
  };
  const float step = kRotateSpeed * kFrame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const float turned = TurnInOneFrame(c.blocks);
    switch (c.turn) {
      case Turn::NONE: EXPECT_NEAR(turned, 0.f, 1e-4f); break;
      case Turn::LEFT: EXPECT_NEAR(turned, -step, 1e-2f); break;
      case Turn::RIGHT: EXPECT_NEAR(turned, step, 1e-2f); break;
      case Turn::EITHER: EXPECT_NEAR(std::abs(turned), step, 1e-2f); break;
    }
    EXPECT_NEAR(player->transform().up().y, 1.f, 1e-5f) << "the player stays upright";
  }
}

TEST_F(WallProbe, ThePlayerFacingADeadEndTurnsUntilTheWayAheadIsOpen) {
  Box("Wall 1", Vector3(-3, 1.5f, 6.5f), Vector3(6, 3, 1));   // ahead
  Box("Wall 2", Vector3(-0.5f, 1.5f, 4), Vector3(1, 3, 6));   // right
  Box("Wall 3", Vector3(-5.5f, 1.5f, 4), Vector3(1, 3, 6));   // left
  FlyIn();
  CameraFusion::LockMoveCamera();
  CameraFusion::MakeCameraWatchPlayer();
  StepUntil([] { return !CameraFusion::goWatchingPlayer; });
  EXPECT_LT(player->transform().forward().z, -0.7f) << "faces back out of the dead end";
  EXPECT_TRUE(engine::math::Approximately(eye().position(), watchingPoint->transform().position()));
}

}  // namespace
}  // namespace game::testing
