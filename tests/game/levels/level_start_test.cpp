// A level's content through its cycle: the waiting state when the level comes on (the tutorials
// show one group idle), the round start that brings the characters, the pet and the power-up
// button, and the level end that switches the content off for the next activation.
#include "game/levels/level_start.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "game/player/player.h"
#include "round_fixture.h"

namespace game {
namespace {

// Adds nothing of its own; the player, pet, button and the level builder all come from RoundTest.
class LevelStartTest : public testing::RoundTest {};

// Which of the two character groups is already visible between the level coming on and the round
// start.
struct TutorialCase {
  const char* level;
  bool hidersWhileWaiting;
  bool seekersWhileWaiting;
};

// Takes each level through a full cycle: on, one idle step, round start, and off with a new start
// still pending.
TEST_F(LevelStartTest, TheWaitingStateShowsOnlyTheTutorialsIdleGroupAndTheRoundStartBringsTheRest) {
  for (const TutorialCase& c : {TutorialCase{"LEVEL 1", true, false}, TutorialCase{"LEVEL 2", false, true},
                                TutorialCase{"LEVEL 3", false, false}}) {
    SCOPED_TRACE(c.level);
    // Both flags start as true, so a false afterwards was written by the level coming on. The
    // hiders' flag drops only in "LEVEL 1", the seekers' flag in each case.
    Partner::isAction = true;
    Enemy::isAction = true;
    engine::GameObject& level = Level(c.level);
    level.SetActive(true);
    EXPECT_EQ(LevelsManager::currentLevelStatic.get(), &level);
    EXPECT_EQ(Active(level, "Partners"), c.hidersWhileWaiting);
    EXPECT_EQ(Active(level, "Enemies3"), c.seekersWhileWaiting);
    EXPECT_EQ(Partner::isAction, !c.hidersWhileWaiting) << "the tutorial's hiders stand idle";
    EXPECT_FALSE(Enemy::isAction) << "the level restart stops every seeker";
    EXPECT_FALSE(pet_->activeSelf());
    EXPECT_FALSE(buffButton_->activeSelf());
    EXPECT_TRUE(LevelsManager::doTurnOffTimer);
    EXPECT_TRUE(HidersRemain::doHideHidersStatus);
    EXPECT_TRUE(CameraFusion::isLevelTransition) << "the camera's opening turn begins";
    EXPECT_TRUE(Player::isGameStarting);

    Step();
    EXPECT_EQ(Active(level, "Enemies3"), c.seekersWhileWaiting) << "nothing more happens until the round starts";
    // Set to false so that a true after the round start can only come from the start itself:
    // expected for "LEVEL 1", while the other two levels must leave it false.
    Partner::isAction = false;
    LevelStart::UnlockLevelStart();
    Step();
    EXPECT_FALSE(LevelStart::doLevelStart);
    EXPECT_TRUE(Active(level, "Partners"));
    EXPECT_TRUE(Active(level, "Enemies3"));
    EXPECT_EQ(Partner::isAction, c.hidersWhileWaiting) << "only the first tutorial's hiders are set going here";
    EXPECT_TRUE(pet_->activeSelf());
    EXPECT_TRUE(buffButton_->activeSelf());
    EXPECT_TRUE(LevelsManager::doResetTimer) << "the round timer is switched off and on";

    // No step follows this request, so it is still waiting when the level goes off, and must be
    // dropped there.
    LevelStart::UnlockLevelStart();
    level.SetActive(false);
    EXPECT_FALSE(Active(level, "Partners"));
    EXPECT_FALSE(Active(level, "Enemies3"));
    EXPECT_FALSE(buffButton_->activeSelf());
    EXPECT_FALSE(LevelStart::doLevelStart) << "a pending start does not outlive its level";
    // The flag is class-wide; left set, it would let the next case pass its timer check without a
    // round start.
    LevelsManager::doResetTimer = false;
  }
}

// Everything here happens as the level comes on; no step runs.
TEST_F(LevelStartTest, TheLevelStartPutsThePlayerOnTheSpawnPointAndTheModelsOnTheirEndSpot) {
  // Moves the first model well away, so that finding it on the end spot later proves it was put
  // there.
  player_->transform().GetChild(0)->SetPosition(engine::Vector3(9.f, 9.f, 9.f));
  Player::doJump = true;
  Player::isCaught = true;
  Player::isChasing = true;
  engine::GameObject& level = Level("LEVEL 4");
  level.SetActive(true);
  const engine::Transform& body = player_->transform();
  EXPECT_TRUE(engine::math::Approximately(body.position(), kSpawn));
  EXPECT_TRUE(engine::math::Approximately(body.rotation(), engine::math::Euler(0.f, 90.f, 0.f)));
  EXPECT_FALSE(Player::doJump);
  EXPECT_FALSE(Player::isCaught) << "the level restart releases the player";
  EXPECT_FALSE(Player::isChasing);
  // Read only after the level has come on: the spot is a child of the player's body, which has
  // just been moved to the spawn point.
  const engine::Vector3 spot = body.GetChild(5)->position();
  EXPECT_TRUE(engine::math::Approximately(body.GetChild(0)->position(), spot));
  EXPECT_TRUE(engine::math::Approximately(body.GetChild(1)->position(), spot));
  EXPECT_TRUE(engine::math::Approximately(pet_->transform().position(), kSpawn)) << "the pet waits with the player";
}

// How far the player is from the spawn point at the round start, and whether the coins must come
// back.
struct CoinCase {
  const char* what;
  engine::Vector3 playerOffset;
  bool coinsBackAtRoundStart;
};

// The position is compared with a tolerance: an offset of 0.000001 still counts as standing on the
// spawn point, half a unit does not.
TEST_F(LevelStartTest, CoinsComeOnOnlyWhileThePlayerStandsOnTheSpawnPoint) {
  for (const CoinCase& c : {CoinCase{"still on the spawn point", {0.f, 0.f, 0.f}, true},
                            CoinCase{"within the vector tolerance", {0.f, 0.f, 1e-6f}, true},
                            CoinCase{"walked off", {0.f, 0.f, 0.5f}, false}}) {
    SCOPED_TRACE(c.what);
    engine::GameObject& level = Level("LEVEL 3");
    level.SetActive(true);
    EXPECT_TRUE(Active(level, "Coins"));
    ChildNamed(level, "Coins").SetActive(false);  // stands for coins collected while waiting
    // Moved after the level came on, since that puts the player on the spawn point and would undo
    // the offset.
    player_->transform().SetPosition(kSpawn + c.playerOffset);
    LevelStart::UnlockLevelStart();
    Step();
    EXPECT_EQ(Active(level, "Coins"), c.coinsBackAtRoundStart);
    // The class-wide current level is given up before the next case builds its own.
    level.SetActive(false);
  }
}

// Two groups share the "Buff" name start. Both are seen on before the level goes off, so the
// difference at the end comes from the level end alone.
TEST_F(LevelStartTest, EveryBuffGroupComesOnButOnlyTheFirstGoesOffAtTheLevelEnd) {
  engine::GameObject& level = Level("LEVEL 5", {.buffGroups = 2});
  level.SetActive(true);
  EXPECT_TRUE(Active(level, "Buff"));
  EXPECT_TRUE(Active(level, "Buff 2"));
  level.SetActive(false);
  EXPECT_FALSE(Active(level, "Buff"));
  EXPECT_TRUE(Active(level, "Buff 2"));
}

// The pieces are checked by their own switch and not just through their parent: the level has to
// switch the structure and each piece, both ways.
TEST_F(LevelStartTest, TheSpecialStructureComesAndGoesWithItsPieces) {
  engine::GameObject& level = Level("LEVEL 3");
  // Added after the level's own structure, so it comes later in child order and must stay off
  // although its name begins the same way.
  engine::GameObject& second = Group(level, "MapSpecialStructure 2", "Piece", 1);
  engine::GameObject& structure = ChildNamed(level, "MapSpecialStructure");
  level.SetActive(true);
  EXPECT_TRUE(structure.activeSelf());
  EXPECT_TRUE(ChildNamed(structure, "Piece 1").activeSelf());
  EXPECT_TRUE(ChildNamed(structure, "Piece 2").activeSelf());
  EXPECT_FALSE(second.activeSelf()) << "only the first special structure is a level's";
  level.SetActive(false);
  EXPECT_FALSE(structure.activeSelf());
  EXPECT_FALSE(ChildNamed(structure, "Piece 1").activeSelf());
}

}  // namespace
}  // namespace game
