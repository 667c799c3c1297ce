// The seeker's per-frame step on a plain floor: sight, chase, investigation, walls, contact,
// the roar over the caught player and the knock-out.
#include <glm/geometric.hpp>

#include "engine/core/log_capture.h"
#include "engine/nav/nav_mesh.h"
#include "enemy_fixture.h"
#include "game/buffs/buff_power_up.h"
#include "game/buffs/button_power_up.h"
#include "game/world/vfx_controller.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using State = Enemy::State;

class EnemyBehaviour : public EnemyFixture {};

float Distance(const GameObject& a, const Vector3& b) { return glm::distance(a.transform().position(), b); }

// While one seeker roars over the caught player every seeker holds still; when the roar ends
// they all act again and the catcher patrols.
TEST_F(EnemyBehaviour, AllSeekersStopDuringOnesRoarAndResumeAfterIt) {
  Enemy& catcher = MakeSeeker("Head 1", {0, 0, 0});
  Enemy& other = MakeSeeker("Head 2", {10, 0, 0});
  GameObject& hider = MakePrey("Partner 1", {10, 0, 12});  // in front of the other seeker
  GameObject& player = MakePlayer({-10, 0, -10});  // in no seeker's sight
  Enemy::StartAction();
  Step(30);
  ASSERT_EQ(other.state, State::CHASE);
  const Vector3 otherBefore = other.transform().position();

  catcher.OnTriggerEnter(BodyOf(player));
  EXPECT_TRUE(Player::isCaught);
  EXPECT_FALSE(LevelManager::DoBelongToFreeTarget(player));
  EXPECT_FALSE(Enemy::isAction);
  EXPECT_TRUE(Enemy::isRoaring);
  EXPECT_EQ(catcher.state, State::ROAR);
  Step(15);  // it brakes
  const Vector3 otherHeld = other.transform().position();
  Step(86);  // to 1.7 s of the 2 s roar
  EXPECT_LT(glm::distance(other.transform().position(), otherHeld), 0.05f) << "held still";
  EXPECT_EQ(catcher.state, State::ROAR);
  EXPECT_GT(glm::distance(otherHeld, otherBefore), 0.f);

  Step(20);
  EXPECT_TRUE(Enemy::isAction);
  EXPECT_FALSE(Enemy::isRoaring);
  EXPECT_EQ(catcher.state, State::PATROL);
  EXPECT_FLOAT_EQ(catcher.roarTimer, 0.f);
  Step(30);
  EXPECT_LT(Distance(other.gameObject(), hider.transform().position()),
            glm::distance(otherHeld, hider.transform().position()))
      << "the other seeker hunts again";
}

// A hider-role player who is powered up, invisible or already caught passes through a seeker
// untouched, and so does a player in the seeker role.
TEST_F(EnemyBehaviour, APlayerThatCannotBeCaughtPassesThroughUntouched) {
  struct Case {
    const char* what;
    bool hider, poweredUp, invisible, caught;
  };
  const Case cases[] = {
      {"powered up", true, true, false, false},
      {"invisible", true, false, true, false},
      {"already caught", true, false, false, true},
      {"a seeker", false, false, false, false},
  };
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  GameObject& player = MakePlayer({0, 0, 20});
  Step(1);
  for (const Case& c : cases) {
    LevelsManager::isPlayerHider = c.hider;
    Player::isPoweredUp = c.poweredUp;
    Player::isInvisible = c.invisible;
    Player::isCaught = c.caught;
    Enemy::StartAction();
    seeker.state = State::PATROL;
    seeker.OnTriggerEnter(BodyOf(player));
    EXPECT_EQ(seeker.state, State::PATROL) << c.what;
    EXPECT_TRUE(Enemy::isAction) << c.what;
    EXPECT_FALSE(Enemy::isRoaring) << c.what;
    EXPECT_EQ(Player::isCaught, c.caught) << c.what;
  }
  // And while the seekers are held, not even a catchable player is caught.
  LevelsManager::isPlayerHider = true;
  Player::isPoweredUp = Player::isInvisible = Player::isCaught = false;
  Enemy::EndAction();
  seeker.OnTriggerEnter(BodyOf(player));
  EXPECT_FALSE(Player::isCaught);
}

// Touching a hider ends a chase in a patrol, but a roar goes on.
TEST_F(EnemyBehaviour, TouchingAHiderEndsTheChaseButNotTheRoar) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  GameObject& hider = MakePrey("Partner 1", {0, 0, 20});
  Enemy::StartAction();
  Step(1);
  struct Case {
    State before, after;
  };
  for (const Case& c : {Case{State::CHASE, State::PATROL}, Case{State::INVESTIGATE, State::PATROL},
                        Case{State::ROAR, State::ROAR}}) {
    seeker.state = c.before;
    seeker.chaseTimer = 2.f;
    seeker.patrolTimer = 0.f;
    seeker.OnTriggerEnter(BodyOf(hider));
    EXPECT_EQ(seeker.state, c.after) << static_cast<int>(c.before);
    EXPECT_FLOAT_EQ(seeker.chaseTimer, 0.f);
    EXPECT_FLOAT_EQ(seeker.patrolTimer, seeker.patrolTime);
  }
}

// A seeker that keeps seeing its target chases for 5 s; the frame that ends the chase leaves
// it patrolling, and the next frame's sighting starts a new chase with its timer from 0.
TEST_F(EnemyBehaviour, AChaseLastsFiveSecondsAndTheNextSightingStartsAFreshOne) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  seeker.chasingSpeed = 0.f;  // it chases without getting any nearer
  GameObject& hider = MakePrey("Partner 1", {0, 0, 15});
  Enemy::StartAction();
  Step(1);
  ASSERT_EQ(seeker.state, State::CHASE);
  EXPECT_EQ(seeker.target, &hider);
  int frames = 1;
  while (seeker.state == State::CHASE && frames < 1000) {
    Step(1);
    ++frames;
  }
  EXPECT_EQ(frames, 300) << "5 s of chasing, the first frame included";
  EXPECT_EQ(seeker.state, State::PATROL);
  EXPECT_FLOAT_EQ(seeker.chaseTimer, 0.f);
  Step(1);
  EXPECT_EQ(seeker.state, State::CHASE);
  EXPECT_NEAR(seeker.chaseTimer, kFrame, 1e-6f) << "counted from 0 in this frame's chase step";
}

// Investigating turns towards the nearest free hider, the first one listed on a tie; with none
// free it stands, facing the last spot, until the wait is over.
TEST_F(EnemyBehaviour, InvestigationFacesTheNearestFreeHiderOrTheLastSpot) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  Wall({0, 1.25f, 3}, {30, 2.5f, 1});  // a wall to the north keeps the hiders out of sight
  GameObject& west = MakePrey("Partner 1", {-6, 0, 8});
  GameObject& east = MakePrey("Partner 2", {6, 0, 8});
  Enemy::StartAction();
  Step(1);
  seeker.state = State::INVESTIGATE;
  Step(1);
  EXPECT_EQ(seeker.target, &west) << "equal distances: the first listed";
  EXPECT_EQ(seeker.investigateSpot, west.transform().position());
  EXPECT_EQ(seeker.distanceToTargets.size(), 2u);

  // The other order of the list picks the other one.
  std::swap((*LevelManager::freeTargets)[0], (*LevelManager::freeTargets)[1]);
  Step(1);
  EXPECT_EQ(seeker.target, &east);
  const Vector3 facing = seeker.transform().forward();
  EXPECT_GT(glm::dot(facing, glm::normalize(Vector3(6, 0, 8))), 0.99f) << "turned to it";

  LevelManager::freeTargets->clear();
  const Vector3 standing = seeker.transform().position();
  int frames = 0;
  while (seeker.state == State::INVESTIGATE && frames < 1000) {
    Step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 3 * 60 - 2, 1) << "the 3 s wait, counted from its start";
  EXPECT_EQ(seeker.state, State::PATROL);
  EXPECT_LT(glm::distance(seeker.transform().position(), standing), 0.05f) << "stood still";
  EXPECT_EQ(seeker.investigateSpot, east.transform().position()) << "the last spot stays";
}

// A free hider close enough turns the investigation into a chase, through walls.
TEST_F(EnemyBehaviour, AFreeHiderWithinTheSuspiciousDistanceIsChased) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  seeker.suspiciousDistance = 9.f;
  Wall({0, 1.25f, 3}, {30, 2.5f, 1});
  GameObject& hider = MakePrey("Partner 1", {0, 0, 8});
  Enemy::StartAction();
  Step(1);
  seeker.state = State::INVESTIGATE;
  seeker.investigateTimer = 1.f;
  Step(1);
  EXPECT_EQ(seeker.state, State::CHASE);
  EXPECT_EQ(seeker.target, &hider);
  EXPECT_FLOAT_EQ(seeker.investigateTimer, 0.f);
}

// Walls stop sight; only what is on the free targets is chased.
TEST_F(EnemyBehaviour, SightIsBlockedByWallsAndSeesOnlyFreeTargets) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  Wall({0, 1.25f, 5}, {4, 2.5f, 1});
  GameObject& hidden = MakePrey("Partner 1", {0, 0, 10});
  GameObject& caged = MakePrey("Partner 2", {10, 0, 0});  // on the right ray
  LevelManager::CatchTarget(caged);
  Enemy::StartAction();
  Step(10);
  EXPECT_EQ(seeker.state, State::PATROL);
  EXPECT_EQ(seeker.target, nullptr);

  LevelManager::FreeTarget(caged);
  Step(1);
  EXPECT_EQ(seeker.state, State::CHASE);
  EXPECT_EQ(seeker.target, &caged);
  (void)hidden;
}

// The player is seen only in the hider role and without the punch power-up.
TEST_F(EnemyBehaviour, APlayerIsSeenOnlyAsAHiderWithoutThePunch) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  MakePlayer({0, 0, 12});
  struct Case {
    const char* what;
    bool hider, poweredUp;
    State expected;
  };
  const Case cases[] = {{"a hider", true, false, State::CHASE},
                        {"a powered-up hider", true, true, State::PATROL},
                        {"a seeker", false, false, State::PATROL}};
  Enemy::StartAction();
  for (const Case& c : cases) {
    LevelsManager::isPlayerHider = c.hider;
    Player::isPoweredUp = c.poweredUp;
    seeker.state = State::PATROL;
    Step(1);
    EXPECT_EQ(seeker.state, c.expected) << c.what;
  }
}

// The wall reaction comes before the sight check: a hider seen in the same frame wins.
TEST_F(EnemyBehaviour, ASightingInTheSameFrameAsAWallDecisionEndsInAChase) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  Wall({0, 1.25f, 1.5f}, {2, 2.5f, 1});  // just ahead
  MakePrey("Partner 1", {10, 0, 0});      // on the right ray
  Enemy::StartAction();
  Step(1);
  EXPECT_EQ(seeker.state, State::CHASE);
  EXPECT_TRUE(seeker.isWallInFront);

  // Without a hider in sight the same wall turns into an avoidance once it has been sensed
  // for the wall time, and the avoidance steps back from it.
  LevelManager::freeTargets->clear();
  seeker.state = State::PATROL;
  seeker.wallTimer = 0.f;
  int frames = 0;
  while (seeker.state != State::AVOIDWALL && frames < 100) {
    Step(1);
    ++frames;
  }
  EXPECT_EQ(seeker.state, State::AVOIDWALL);
  EXPECT_NEAR(frames, 30, 1);
  Step(1);
  EXPECT_LT(glm::dot(seeker.reflection, seeker.transform().forward()), 0.f) << "away from the wall";
  const float length = glm::length(seeker.toBehind);
  EXPECT_GE(length, seeker.randomAvoidDistanceMin);
  EXPECT_LE(length, seeker.randomAvoidDistanceMax);
}

// Knocked out by the player's punch: 50 gold, off the active heads, the effects appear above it
// and go, and the seeker is switched off.
TEST_F(EnemyBehaviour, AKnockOutPaysFiftyGoldTakesTheSeekerOffTheHeadsAndSwitchesItOff) {
  GameObject& coins = world().CreateGameObject("CoinsTemplate");
  GameObject& flash = world().CreateGameObject("FlashTemplate");
  coins.SetActive(false);
  flash.SetActive(false);
  VFXController::collectCoin10EffectStatic = &coins;
  VFXController::hitSeekerEffectStatic = &flash;
  Enemy& seeker = MakeSeeker("Head 1", {4, 0, 2});
  Enemy& other = MakeSeeker("Head 2", {-4, 0, 2});
  LevelManager::activeHeads->emplace_back(&seeker.gameObject());
  LevelManager::activeHeads->emplace_back(&other.gameObject());
  Step(1);
  const int goldBefore = LevelManager::goldCollectedInLevel;
  const Vector3 feet = seeker.transform().position();

  seeker.GetKilledByPlayer();
  EXPECT_EQ(LevelManager::goldCollectedInLevel, goldBefore + 50);
  EXPECT_FALSE(LevelManager::DoBelongToActiveHeads(seeker.gameObject()));
  EXPECT_TRUE(LevelManager::DoBelongToActiveHeads(other.gameObject()));
  EXPECT_FALSE(seeker.gameObject().activeSelf());
  EXPECT_TRUE(ButtonPowerUp::hasPlayerCaughtHead) << "the offer's power-up ends";
  EXPECT_TRUE(BuffPowerUp::hasPlayerCaughtHead) << "and so does a pick-up's";
  ASSERT_TRUE(seeker.collectCoin10Effect);
  ASSERT_TRUE(seeker.hitSeekerEffect);
  EXPECT_EQ(seeker.collectCoin10Effect->transform().position(), feet + Vector3(0, 3, 0));
  EXPECT_EQ(seeker.hitSeekerEffect->transform().position(), feet + Vector3(0, 1.5f, 0));
  EXPECT_EQ(seeker.collectCoin10Effect->transform().parent(), nullptr);
  EXPECT_LT(seeker.collectCoin10Effect->transform().forward().z, 1.f);
  const engine::Ref<GameObject> coinEffect = seeker.collectCoin10Effect;
  const engine::Ref<GameObject> hitEffect = seeker.hitSeekerEffect;
  Step(92);
  EXPECT_FALSE(coinEffect) << "gone after 1.5 s";
  EXPECT_TRUE(hitEffect);
  Step(90);
  EXPECT_FALSE(hitEffect) << "gone after 3 s";
}

// RUN and WAIT are never entered; a seeker found in one logs it once and patrols.
TEST_F(EnemyBehaviour, RunAndWaitFallBackToAPatrolOnceWithALogLine) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  Enemy::StartAction();
  Step(1);
  for (State odd : {State::RUN, State::WAIT}) {
    engine::LogCapture log;
    seeker.state = odd;
    seeker.patrolTimer = 0.f;
    Step(3);
    EXPECT_EQ(seeker.state, State::PATROL);
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.text == "Not doing anything";
    EXPECT_EQ(lines, 1) << static_cast<int>(odd);
  }
}

// A powered-up player near a seeker sends it the other way.
TEST_F(EnemyBehaviour, ASeekerRunsFromAPoweredUpPlayerNearby) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  GameObject& player = MakePlayer({0, 0, -5});
  Player::isPoweredUp = true;
  Enemy::StartAction();
  Step(60);
  EXPECT_GT(glm::distance(seeker.transform().position(), player.transform().position()), 9.f);
  EXPECT_GT(seeker.transform().position().z, 3.f) << "straight away from the player";
}

// A patrol leg lasts its time, reached or not, and ends in an investigation; a leg with no
// walkable point within reach does not move the seeker.
TEST_F(EnemyBehaviour, APatrolLegEndsInAnInvestigationAndALegWithNoGroundStays) {
  Enemy& seeker = MakeSeeker("Head 1", {0, 0, 0});
  seeker.randomPatrolMin = 5.f;
  seeker.randomPatronMax = 8.f;
  Enemy::StartAction();
  Step(1);
  ASSERT_TRUE(seeker.isPatroling);
  EXPECT_GE(seeker.patrolRadius, 5.f);
  EXPECT_LE(seeker.patrolRadius, 8.f);
  EXPECT_GT(glm::length(seeker.desiredPosition), 0.1f);
  Step(4 * 60 + 1);
  EXPECT_EQ(seeker.state, State::INVESTIGATE);
  EXPECT_FALSE(seeker.isPatroling);

  const Vector3 nowhere(500, 0, 500);
  EXPECT_EQ(Enemy::RandomNavSphere(nowhere, 3.f, engine::NavMesh::AllAreas), nowhere);
}

}  // namespace
}  // namespace game::testing
